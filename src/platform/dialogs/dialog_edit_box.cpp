// The dialog's edit boxes: their text within the limit and, without automatic scrolling, within
// the box; the caret; the editing keys and typed characters.
#include <algorithm>
#include <cstdlib>

#include "platform/dialogs/dialog_popup.h"

namespace platform {

// New text is held to the item's limit and, in an edit box without automatic scrolling, to the
// width of the box. SetItemText shortens a given text from its end until it fits, while EditChar
// refuses a character that does not fit. The caret counts the characters before it, from 0 to the
// length of the text. Measuring uses a TextPainter set up like the one in Render, so that it
// agrees with what is drawn.
void DialogPopup::SetItemText(DialogItem& item, const std::string& text) {
    item.text = text.substr(0, std::min(text.size(), item.limit));
    if (item.type == DialogItem::Type::Edit && !item.autoScroll) {
        while (!item.text.empty() && !Fits(item, item.text)) {
            item.text.pop_back();
        }
    }
    item.caret = std::min(item.caret, item.text.size());
}

int DialogPopup::InnerEditWidth(const DialogItem& item) const {
    int border = (item.source.style & WS_BORDER) != 0 ? 2 : 0;
    // A box 100 wide has 100 - 4 - 2 = 94 pixels for text with a border and 98 without.
    return item.rect.Width() - 2 * border - 2;  // a pixel of margin on each side
}

bool DialogPopup::Fits(const DialogItem& item, const std::string& text) {
    look::TextPainter painter(window, look::ClientOffset(frame_), cellHeight_, perFourX_);
    return painter.Width(text) <= InnerEditWidth(item);
}

size_t DialogPopup::CaretNearest(const DialogItem& item, int clientX) {
    // The character boundary nearest the click.
    look::TextPainter painter(window, look::ClientOffset(frame_), cellHeight_, perFourX_);
    int textLeft = item.rect.left + ((item.source.style & WS_BORDER) ? 2 : 0) + 1;
    size_t best = 0;
    int bestDistance = 1 << 30;
    for (size_t n = 0; n <= item.text.size(); ++n) {
        int d = std::abs(textLeft + painter.Width(item.text.substr(0, n)) - clientX);
        // The strict comparison lets the earlier boundary win a tie: between boundaries at 10 and
        // 16, a click at 13 goes to 10.
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

void DialogPopup::EditKey(DialogItem& item, UINT key) {
    switch (key) {
        case VK_LEFT:
            item.caret = item.caret > 0 ? item.caret - 1 : 0;
            break;
        case VK_RIGHT:
            item.caret = std::min(item.text.size(), item.caret + 1);
            break;
        case VK_HOME:
            item.caret = 0;
            break;
        case VK_END:
            item.caret = item.text.size();
            break;
        case VK_BACK:
            // The caret is unsigned, so at 0 the subtraction would wrap round to a huge position.
            if (item.caret > 0) {
                item.text.erase(item.caret - 1, 1);
                --item.caret;
            }
            break;
        case VK_DELETE:
            if (item.caret < item.text.size()) {
                item.text.erase(item.caret, 1);
            }
            break;
        default:
            break;
    }
}

void DialogPopup::EditChar(DialogItem& item, unsigned char c) {
    // Control characters are not text; Backspace and Delete act through EditKey. As c is unsigned,
    // bytes from 0x80 up pass this test.
    if (c < 0x20 || c == 0x7F || item.text.size() >= item.limit) {
        return;
    }
    // The character is tried in a copy, so a refusal leaves text and caret unchanged.
    std::string next = item.text;
    next.insert(next.begin() + static_cast<long>(item.caret), static_cast<char>(c));
    if (!item.autoScroll && !Fits(item, next)) {
        return;  // the box is full
    }
    item.text = next;
    ++item.caret;
}

}  // namespace platform
