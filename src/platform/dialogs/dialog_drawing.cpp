// Drawing a dialog in the grey three-dimensional look: its frame and caption, then each visible
// control with the focus marked.
#include <algorithm>
#include <cmath>

#include "platform/core/core_state.h"
#include "platform/dialogs/dialog_popup.h"

namespace platform {

namespace {

// The check mark of a check box, 7 x 7.
constexpr const char* kCheckMark[7] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

}  // namespace

// Picks the one button that gets the thick frame: the focused push button or, when the focus is
// elsewhere, the first push button marked isDefault. With the focus on an edit box and default
// buttons at 3 and 5, only index 3 gives true.
bool DialogPopup::IsDefaultLooking(int index) const {
    const DialogItem& item = items[index];
    if (item.type != DialogItem::Type::PushButton) {
        return false;
    }
    if (focus >= 0 && items[focus].type == DialogItem::Type::PushButton) {
        return index == focus;  // the focused button takes Return
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].type == DialogItem::Type::PushButton && items[i].isDefault) {
            return static_cast<int>(i) == index;
        }
    }
    return false;
}

void DialogPopup::Render() {
    if (!IsKnownWindow(window)) {
        return;
    }
    // The frame fills the whole surface with the face colour, so it has to come before the
    // controls. These follow in the order of items, a later one painting over an earlier one where
    // they overlap.
    look::DrawFrame(window, frame_, window->caption);
    look::TextPainter text(window, look::ClientOffset(frame_), cellHeight_, perFourX_);
    for (size_t i = 0; i < items.size(); ++i) {
        if ((items[i].source.style & WS_VISIBLE) == 0) {
            continue;  // a control without WS_VISIBLE is hidden
        }
        DrawItem(text, items[i], static_cast<int>(i) == focus);
    }
    Core().viewDirty = true;
}

void DialogPopup::DrawItem(look::TextPainter& text, const DialogItem& item, bool focused) {
    switch (item.type) {
        case DialogItem::Type::PushButton:
            DrawButton(text, item, focused);
            break;
        case DialogItem::Type::CheckBox:
        case DialogItem::Type::RadioButton:
            DrawCheck(text, item, focused);
            break;
        case DialogItem::Type::GroupBox:
            DrawGroup(text, item);
            break;
        case DialogItem::Type::Static:
            DrawStatic(text, item);
            break;
        case DialogItem::Type::Edit:
            DrawEdit(text, item, focused);
            break;
        default:
            break;
    }
}

void DialogPopup::DrawButton(look::TextPainter& text, const DialogItem& item, bool focused) {
    look::ButtonLook state;
    // The index is worked out from the address, so item must be an element of items itself; a copy
    // would give a meaningless index.
    state.thick = IsDefaultLooking(static_cast<int>(&item - items.data()));
    state.pressed = item.pressed;
    state.focused = focused;
    look::DrawPushButton(window->surface, text, look::ClientOffset(frame_), item.rect, item.text,
                         state);
}

void DialogPopup::DrawCheck(look::TextPainter& text, const DialogItem& item, bool focused) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    bool radio = item.type == DialogItem::Type::RadioButton;
    int box = radio ? 12 : 13;
    int bx = item.rect.left + o.x;
    // The mark is centred in height: in a control 20 high, a box of 13 starts (20 - 13) / 2 = 3
    // pixels below the top.
    int by = item.rect.top + o.y + (item.rect.Height() - box) / 2;
    if (radio) {
        // A sunken circle: dark above and left, light below and right; a black dot when checked.
        double c = (box - 1) / 2.0;
        for (int y = 0; y < box; ++y) {
            for (int x = 0; x < box; ++x) {
                // The distance from the centre at 5.5 picks the ring: beyond 6 the pixel is left
                // alone, 5 to 6 is the outer ring, 4 to 5 the inner ring and the rest the ground.
                // Pixel (0, 5) has d of about 5.52 and x + y = 5, below 11, so it gets the shadow
                // colour.
                double d = std::hypot(x - c, y - c);
                bool upperLeft = x + y < box - 1;
                uint32_t colour;
                if (d > 6.0) {
                    continue;
                } else if (d > 5.0) {
                    colour = upperLeft ? look::kShadow : look::kHighlight;
                } else if (d > 4.0) {
                    colour = upperLeft ? look::kBlack : look::kFace;
                } else {
                    colour = look::kWindow;
                }
                // The dot is made of the 12 pixels closer than 2 to the centre, a 4 x 4 square
                // without its corners.
                if (item.check == BF_CHECKED && d < 2.0) {
                    colour = look::kBlack;
                }
                look::Put(s, bx + x, by + y, colour);
            }
        }
    } else {
        TRect r(bx, by, bx + box, by + box);
        // Each of the two bevels takes one pixel, which leaves a 9 x 9 field starting at offset 2.
        // The 7 x 7 mark at offset 3 therefore has one free pixel on each side.
        look::Bevel(s, r, look::kShadow, look::kHighlight);
        TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        look::Bevel(s, inner, look::kBlack, look::kFace);
        look::Fill(s, TRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1),
                   look::kWindow);
        // Only BF_CHECKED draws the mark; any other state looks unchecked.
        if (item.check == BF_CHECKED) {
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 7; ++x) {
                    if (kCheckMark[y][x] == 'X') {
                        look::Put(s, bx + 3 + x, by + 3 + y, look::kBlack);
                    }
                }
            }
        }
    }
    // The label and its focus mark stay inside the control; a longer label is cut off.
    int tx = item.rect.left + box + 4;
    int ty = item.rect.top + (item.rect.Height() - text.Height()) / 2;
    text.Draw(tx, ty, item.text, look::kBlack, look::kFace, &item.rect);
    if (focused) {
        int width = text.Width(item.text);
        TRect mark(std::max<int>(tx - 1, item.rect.left), std::max<int>(ty, item.rect.top),
                   std::min<int>(tx + width + 1, item.rect.right),
                   std::min<int>(ty + text.Height(), item.rect.bottom));
        look::DottedRect(
            s, TRect(mark.left + o.x, mark.top + o.y, mark.right + o.x, mark.bottom + o.y));
    }
}

void DialogPopup::DrawGroup(look::TextPainter& text, const DialogItem& item) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    // The frame starts half a text height down, so that its upper line runs through the middle of
    // the label's row.
    int top = item.rect.top + o.y + text.Height() / 2;
    TRect r(item.rect.left + o.x, top, item.rect.right + o.x, item.rect.bottom + o.y);
    // An etched line: light, then dark one pixel up and left.
    look::FrameRect(s, TRect(r.left + 1, r.top + 1, r.right, r.bottom), look::kHighlight);
    // Drawn second, the dark frame wins at the two points where the frames cross.
    look::FrameRect(s, TRect(r.left, r.top, r.right - 1, r.bottom - 1), look::kShadow);
    if (!item.text.empty()) {
        // The blanks widen the gap that the label, drawn over the line with the face colour behind
        // it, makes on both sides.
        std::string label = " " + item.text + " ";
        text.Draw(item.rect.left + 6, item.rect.top, label, look::kBlack, look::kFace, &item.rect);
    }
}

void DialogPopup::DrawStatic(look::TextPainter& text, const DialogItem& item) {
    // The low four bits hold one static type as a number, not as separate flags, so they are
    // compared as a whole. Types other than SS_CENTER are set to the left.
    bool centred = (item.source.style & 0x0F) == SS_CENTER;
    int y = item.rect.top;
    for (const std::string& line : text.Wrap(item.text, item.rect.Width())) {
        // A last line is drawn if about half of it fits. With a text height of 13 and the bottom
        // at 40, y may reach 33, where 7 rows are inside; the clip rectangle cuts the other 6.
        if (y + text.Height() > item.rect.bottom + text.Height() / 2) {
            break;
        }
        int width = text.Width(line);
        int x = centred ? item.rect.left + (item.rect.Width() - width) / 2 : item.rect.left;
        text.Draw(x, y, line, look::kBlack, look::kFace, &item.rect);
        y += text.Height();
    }
}

void DialogPopup::DrawEdit(look::TextPainter& text, const DialogItem& item, bool focused) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    TRect r(item.rect.left + o.x, item.rect.top + o.y, item.rect.right + o.x,
            item.rect.bottom + o.y);
    // InnerEditWidth and CaretNearest use the same border width of 2; if they differed, fitting
    // and clicking would no longer match the drawing.
    int border = (item.source.style & WS_BORDER) != 0 ? 2 : 0;
    if (border != 0) {
        look::Bevel(s, r, look::kShadow, look::kHighlight);
        look::Bevel(s, TRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), look::kBlack,
                    look::kFace);
    }
    TRect inner(r.left + border, r.top + border, r.right - border, r.bottom - border);
    look::Fill(s, inner, look::kWindow);
    // The text is laid out in client coordinates from here, while r and inner are in surface
    // coordinates.
    int textLeft = item.rect.left + border + 1;
    int textTop = item.rect.top + border + (inner.Height() - text.Height()) / 2;
    // With automatic scrolling the text moves left to keep the caret in the box.
    int scroll = 0;
    int caretX = text.Width(item.text.substr(0, item.caret));
    if (item.autoScroll && caretX > InnerEditWidth(item)) {
        // With an inner width of 94 and the caret at 110, the text moves 16 to the left. The caret
        // then stands 94 right of textLeft, on the margin pixel just past the text area, where it
        // is still visible.
        scroll = caretX - InnerEditWidth(item);
    }
    // The text is kept to the box's text area, inside its border and margins; with scrolling
    // what is pushed out to the left is cut off there.
    TRect textArea(textLeft, item.rect.top + border, textLeft + InnerEditWidth(item),
                   item.rect.bottom - border);
    text.Draw(textLeft - scroll, textTop, item.text, look::kBlack, look::kWindow, &textArea);
    if (focused) {
        int x = textLeft + o.x + caretX - scroll;
        for (int y = textTop + o.y; y < textTop + o.y + text.Height(); ++y) {
            // The caret is put on the surface directly and not clipped by textArea, so its rows
            // are kept off the border here when the text is taller than the box.
            if (y >= inner.top && y < inner.bottom) {
                look::Put(s, x, y, look::kBlack);
            }
        }
    }
}

}  // namespace platform
