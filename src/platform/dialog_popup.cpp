// A running dialog: controls from the template, the keyboard interface (tab stops, radio groups,
// Return and Escape), the mouse, and the grey three-dimensional drawing.
#include "platform/core/dialog_popup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/core_state.h"

namespace platform {

namespace {

// Scales by numerator over denominator and rounds to the nearest whole number, with halves going
// away from zero: 5 * 7 / 4 is 8.75 and gives (35 + 2) / 4 = 9, and -5 gives -9. The half is
// subtracted for negative products because integer division cuts toward zero. The product is
// formed in long long so that it cannot overflow an int.
int MulDivRound(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// The right and bottom edges lie outside, so two rectangles that touch do not both claim the pixel
// where they meet.
bool Inside(const TRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The check mark of a check box, 7 x 7.
constexpr const char* kCheckMark[7] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

}  // namespace

// The body reads template_ and not the parameter, which has been moved from by then. The frame
// style and the font measures set here are what Layout, CreateItems and the drawing work from.
DialogPopup::DialogPopup(TDialog* dialog, DialogTemplate dialogTemplate)
    : dialog_(dialog), template_(std::move(dialogTemplate)) {
    frame_ = look::FrameStyleFor(template_.style);
    if (template_.pointSize > 0) {
        look::BaseUnitsForPoints(template_.pointSize, perFourX_, perEightY_);
    } else {
        // With no point size in the template, a dialog unit comes to 8 / 4 = 2 pixels across and
        // 16 / 8 = 2 pixels down.
        perFourX_ = 8;  // the system font
        perEightY_ = 16;
    }
    cellHeight_ = look::CellHeightForPoints(template_.pointSize);
}

// Turns the template's dialog units into pixels: a unit is a quarter of perFourX_ across and an
// eighth of perEightY_ down. With 8 and 16, a template of 100 x 50 gets a client area of 200 x
// 100, and the frame is added around that.
void DialogPopup::Layout(WindowObject* w, WindowObject* owner) {
    int clientWidth = MulDivRound(template_.width, perFourX_, 4);
    int clientHeight = MulDivRound(template_.height, perEightY_, 8);
    TPoint size = look::WindowSize(frame_, clientWidth, clientHeight);
    int left = MulDivRound(template_.x, perFourX_, 4);
    int top = MulDivRound(template_.y, perEightY_, 8);
    // The template's position counts from the owner's client corner, or from the screen's corner
    // when there is no owner. It places the outer corner of the dialog, not its client area.
    if (owner != nullptr) {
        left += owner->client.left;
        top += owner->client.top;
    }
    TPoint offset = look::ClientOffset(frame_);
    w->rect = TRect(left, top, left + size.x, top + size.y);
    w->client = TRect(left + offset.x, top + offset.y, left + offset.x + clientWidth,
                      top + offset.y + clientHeight);
    // The surface holds the whole window, frame included, so whatever is drawn straight onto it
    // must add the client offset to an item's rectangle.
    w->surface.Resize(size.x, size.y, look::kFace);
    w->caption = template_.caption;
}

// Builds the items in three steps that depend on their order: first from the template, then with
// the state of the control objects laid over them, and last the choice of focus. The window must
// be set beforehand, since its children are read here and the fitting of edit text measures with
// it.
void DialogPopup::CreateItems() {
    items.clear();
    int group = 0;
    for (size_t i = 0; i < template_.controls.size(); ++i) {
        const ControlTemplate& c = template_.controls[i];
        DialogItem item;
        item.source = c;
        item.text = c.text;
        // A WS_GROUP on the first control opens no new group, as group 0 is already running. With
        // the flag on controls 0 and 3 of five, the groups are 0, 0, 0, 1, 1.
        if (i > 0 && (c.style & WS_GROUP) != 0) {
            ++group;  // a group runs from one WS_GROUP control to the next
        }
        item.group = group;
        int left = MulDivRound(c.x, perFourX_, 4);
        int top = MulDivRound(c.y, perEightY_, 8);
        item.rect = TRect(left, top, left + MulDivRound(c.width, perFourX_, 4),
                          top + MulDivRound(c.height, perEightY_, 8));
        // The low four bits of the style hold the kind of button as a number, not as flags, so
        // they are masked out and compared whole.
        DWORD kind = c.style & 0x0F;
        if (c.className == "BUTTON") {
            switch (kind) {
                case BS_CHECKBOX:
                case BS_AUTOCHECKBOX:
                    item.type = DialogItem::Type::CheckBox;
                    item.automatic = kind == BS_AUTOCHECKBOX;
                    break;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    item.type = DialogItem::Type::RadioButton;
                    item.automatic = kind == BS_AUTORADIOBUTTON;
                    break;
                case BS_GROUPBOX:
                    item.type = DialogItem::Type::GroupBox;
                    break;
                default:
                    item.type = DialogItem::Type::PushButton;
                    item.isDefault = kind == BS_DEFPUSHBUTTON;
                    break;
            }
        } else if (c.className == "EDIT") {
            item.type = DialogItem::Type::Edit;
            item.autoScroll = (c.style & ES_AUTOHSCROLL) != 0;
            item.text.clear();
            item.text = c.text.substr(0, item.limit);
        } else if (c.className == "STATIC") {
            item.type = DialogItem::Type::Static;
        }
        // This has to follow the choice of type, which CanFocus looks at: a group box or static
        // text marked WS_TABSTOP is still no tab stop.
        item.tabStop = (c.style & WS_TABSTOP) != 0 && CanFocus(item);
        items.push_back(item);
    }
    // Control objects made before the dialog ran take over their template controls by id.
    for (TWindow* child : window->children) {
        // A child that is not a TControl, or whose id is not in the template, is passed over.
        // Where several template controls share an id, Find returns the first one, and that is the
        // one taken over.
        auto* control = dynamic_cast<TControl*>(child);
        DialogItem* item = control != nullptr ? Find(control->GetId()) : nullptr;
        if (item == nullptr) {
            continue;
        }
        item->object = control;
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            // The edit's text length counts one more than the characters it accepts, so 11 allows
            // 10; a length of 0 stays 0 instead of going below it. The limit must be set before
            // SetItemText, which cuts the text to it.
            item->limit = edit->GetTextLength() > 0 ? edit->GetTextLength() - 1 : 0;
            SetItemText(*item, control->GetHandle()->text);
        } else if (dynamic_cast<TCheckBox*>(control) != nullptr) {
            item->check = control->GetHandle()->check;
        }
    }
    // The focus goes to the first tab stop, or failing that to the first control that can take it.
    // It stays -1 in a dialog with neither, so code that uses it as an index has to check for that
    // first.
    focus = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].tabStop) {
            focus = static_cast<int>(i);
            break;
        }
    }
    if (focus < 0) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (CanFocus(items[i])) {
                focus = static_cast<int>(i);
                break;
            }
        }
    }
    if (focus >= 0) {
        items[focus].caret = items[focus].text.size();
    }
}

DialogItem* DialogPopup::Find(int id) {
    for (DialogItem& item : items) {
        if (item.source.id == id) {
            return &item;
        }
    }
    return nullptr;
}

bool DialogPopup::CanFocus(const DialogItem& item) const {
    return item.type == DialogItem::Type::PushButton || item.type == DialogItem::Type::CheckBox ||
           item.type == DialogItem::Type::RadioButton || item.type == DialogItem::Type::Edit;
}

// Cuts the text to the item's limit, then, for an edit without automatic scrolling, drops
// characters from the end until the rest fits the box. The loop also stops at empty text, so a box
// too narrow for one character ends up empty. The caret is pulled back last, to keep it within the
// shortened text.
void DialogPopup::SetItemText(DialogItem& item, const std::string& text) {
    item.text = text.substr(0, std::min(text.size(), item.limit));
    if (item.type == DialogItem::Type::Edit && !item.autoScroll) {
        while (!item.text.empty() && !Fits(item, item.text)) {
            item.text.pop_back();
        }
    }
    item.caret = std::min(item.caret, item.text.size());
}

// Input arrives in screen coordinates while the items' rectangles count from the client corner, so
// points pass through here before they are compared with an item.
TPoint DialogPopup::ToClient(int screenX, int screenY) const {
    return TPoint(screenX - window->client.left, screenY - window->client.top);
}

// Group boxes and static text are skipped, so a click on a radio button inside a group box reaches
// the button and not the box around it. Where two controls overlap, the earlier one in the
// template wins.
int DialogPopup::ItemAt(int x, int y) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (CanFocus(items[i]) && Inside(items[i].rect, x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Push buttons with other ids do nothing here. The key and mouse paths make this call their last
// step, with the capture already cleared, and use no item after it.
void DialogPopup::Command(int id) {
    if (id == IDOK) {
        dialog_->CmOk();
    } else if (id == IDCANCEL) {
        dialog_->CmCancel();
    }
}

// Steps through the items with wrap-around until it meets a tab stop. From item 1 of 5 going back
// it tries 0, then -1, which becomes 4. The last try is the starting item itself, so a lone tab
// stop keeps the focus; with no tab stop nothing changes, and with no items the loop, and its
// division by count, does not run.
void DialogPopup::MoveFocus(int step) {
    int count = static_cast<int>(items.size());
    for (int n = 1; n <= count; ++n) {
        // Without a focus the search starts just outside the list, so that the first try is item 0
        // going forward and the last item going back.
        int index = ((focus < 0 ? (step > 0 ? -1 : 0) : focus) + step * n) % count;
        if (index < 0) {
            index += count;
        }
        if (items[index].tabStop) {
            focus = index;
            items[index].caret = items[index].text.size();
            return;
        }
    }
}

// Arrow keys go round the radio buttons of the focused one's group, whether or not they are tab
// stops, which is how buttons without WS_TABSTOP are reached from the keyboard. Nothing happens
// when the focus is on another kind of control.
void DialogPopup::MoveInGroup(int step) {
    if (focus < 0 || items[focus].type != DialogItem::Type::RadioButton) {
        return;
    }
    std::vector<int> radios;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].group == items[focus].group &&
            items[i].type == DialogItem::Type::RadioButton) {
            radios.push_back(static_cast<int>(i));
        }
    }
    auto at = std::find(radios.begin(), radios.end(), focus);
    int position = static_cast<int>(at - radios.begin());
    int count = static_cast<int>(radios.size());
    // The remainder of a negative number is negative in C++, hence the added count: from position
    // 0 of 3 going back, -1 % 3 is -1, and (-1 + 3) % 3 gives 2, the last button.
    focus = radios[((position + step) % count + count) % count];
    if (items[focus].automatic) {
        CheckRadio(focus);
    }
}

// Clears the radio buttons of the group before setting the chosen one, so that just one stays
// checked. Check boxes that share the group keep their state.
void DialogPopup::CheckRadio(int index) {
    for (DialogItem& item : items) {
        if (item.group == items[index].group && item.type == DialogItem::Type::RadioButton) {
            item.check = BF_UNCHECKED;
        }
    }
    items[index].check = BF_CHECKED;
}

// What Space and a completed click have in common. Check boxes and radio buttons without the
// automatic style keep their state here.
void DialogPopup::Activate(int index) {
    DialogItem& item = items[index];
    switch (item.type) {
        case DialogItem::Type::PushButton:
            Command(item.source.id);
            break;
        case DialogItem::Type::CheckBox:
            if (item.automatic) {
                item.check = item.check == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED;
            }
            break;
        case DialogItem::Type::RadioButton:
            if (item.automatic) {
                CheckRadio(index);
            }
            break;
        default:
            break;
    }
}

// The width left for text: a box 100 pixels wide has 94 with a border of 2 on both sides, and 98
// without. DrawEdit and the caret placement in HandleInput use the same border and margin, so the
// three must change together.
int DialogPopup::InnerEditWidth(const DialogItem& item) const {
    int border = (item.source.style & WS_BORDER) != 0 ? 2 : 0;
    return item.rect.Width() - 2 * border - 2;  // a pixel of margin on each side
}

// The painter serves for measuring alone. It gets the same cell height as the one Render draws
// with, so text that fits here also fits when drawn.
bool DialogPopup::Fits(const DialogItem& item, const std::string& text) {
    look::TextPainter painter(window, look::ClientOffset(frame_), cellHeight_);
    return painter.Width(text) <= InnerEditWidth(item);
}

// Keeps the caret between 0 and the text's length, which the erase and insert calls rely on. The
// caret is unsigned, so moving left from 0 has to be stopped before the subtraction.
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

// Backspace, Tab and Return have character codes below 0x20 and are dropped here, as WM_KEYDOWN
// already deals with them. The parameter is unsigned so that codes from 0x80 up do not turn
// negative and fail the same test.
void DialogPopup::EditChar(DialogItem& item, unsigned char c) {
    if (c < 0x20 || c == 0x7F || item.text.size() >= item.limit) {
        return;
    }
    // The insertion is tried on a copy, so a character that does not fit leaves both text and
    // caret as they were.
    std::string next = item.text;
    next.insert(next.begin() + static_cast<long>(item.caret), static_cast<char>(c));
    if (!item.autoScroll && !Fits(item, next)) {
        return;  // the box is full
    }
    item.text = next;
    ++item.caret;
}

// Keys go to the focused item. The mouse works by capture: a press records the close box or an
// item, and the release acts if the pointer is still over it. The focused pointer is taken before
// the message can move the focus, so the mouse branches go by capture_ instead.
void DialogPopup::HandleInput(const PopupInput& input) {
    DialogItem* focused = focus >= 0 ? &items[focus] : nullptr;
    switch (input.message) {
        case WM_KEYDOWN:
            switch (input.key) {
                case VK_TAB:
                    MoveFocus(input.shift ? -1 : 1);
                    return;
                case VK_RETURN:
                    // The focused push button, else OK, also where there is no button at all.
                    if (focused != nullptr && focused->type == DialogItem::Type::PushButton) {
                        Command(focused->source.id);
                    } else {
                        Command(IDOK);
                    }
                    return;
                case VK_ESCAPE:
                    Command(IDCANCEL);
                    return;
                case VK_SPACE:
                    // In an edit box Space is text: it does nothing as a key and is inserted when
                    // its WM_CHAR arrives.
                    if (focused != nullptr && focused->type != DialogItem::Type::Edit) {
                        Activate(focus);
                    }
                    return;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    bool forward = input.key == VK_RIGHT || input.key == VK_DOWN;
                    if (focused != nullptr && focused->type == DialogItem::Type::Edit) {
                        // Up and Down have no use in a one-line edit box; they are swallowed and
                        // do not move the focus.
                        if (input.key == VK_LEFT || input.key == VK_RIGHT) {
                            EditKey(*focused, input.key);
                        }
                    } else {
                        MoveInGroup(forward ? 1 : -1);
                    }
                    return;
                }
                default:
                    if (focused != nullptr && focused->type == DialogItem::Type::Edit) {
                        EditKey(*focused, input.key);
                    }
                    return;
            }
        case WM_CHAR:
            if (focused != nullptr && focused->type == DialogItem::Type::Edit) {
                EditChar(*focused, static_cast<unsigned char>(input.key));
            }
            return;
        case WM_LBUTTONDOWN:
        // The second press of a double click counts as an ordinary press, so quick clicks on a
        // check box each toggle it.
        case WM_LBUTTONDBLCLK: {
            TRect close = look::CloseBoxRect(frame_, window->rect.Width());
            int wx = input.x - window->rect.left;
            int wy = input.y - window->rect.top;
            // The close box lies in the caption, outside the client area, so it is tested in
            // window coordinates and before the items.
            if (Inside(close, wx, wy)) {
                closeCaptured_ = true;
                return;
            }
            TPoint p = ToClient(input.x, input.y);
            capture_ = ItemAt(p.x, p.y);
            // A press on the background or on static text leaves the focus where it was.
            if (capture_ < 0) {
                return;
            }
            DialogItem& item = items[capture_];
            focus = capture_;
            item.pressed = true;
            if (item.type == DialogItem::Type::Edit) {
                // The caret goes to the character boundary nearest the click.
                look::TextPainter painter(window, look::ClientOffset(frame_), cellHeight_);
                int textLeft = item.rect.left + ((item.source.style & WS_BORDER) ? 2 : 0) + 1;
                size_t best = 0;
                int bestDistance = 1 << 30;
                for (size_t n = 0; n <= item.text.size(); ++n) {
                    int d = std::abs(textLeft + painter.Width(item.text.substr(0, n)) - p.x);
                    // At equal distance the earlier boundary is kept. With boundaries 0, 8 and 16
                    // pixels into the text and a click at 11, the distances are 11, 3 and 5, and
                    // the caret goes after the first character.
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = n;
                    }
                }
                item.caret = best;
                item.pressed = false;
                // An edit box has done its work on the press, so the capture is dropped at once
                // and the release that follows finds nothing to activate.
                capture_ = -1;
            }
            return;
        }
        case WM_MOUSEMOVE:
            if (capture_ >= 0) {
                TPoint p = ToClient(input.x, input.y);
                // The capture lasts while the pointer is away: a button springs up when the
                // pointer leaves it and goes down again when it returns.
                items[capture_].pressed = Inside(items[capture_].rect, p.x, p.y);
            }
            return;
        case WM_LBUTTONUP: {
            // Letting go outside the close box cancels the closing. Either way the release ends
            // here and reaches no item.
            if (closeCaptured_) {
                closeCaptured_ = false;
                TRect close = look::CloseBoxRect(frame_, window->rect.Width());
                if (Inside(close, input.x - window->rect.left, input.y - window->rect.top)) {
                    Command(IDCANCEL);
                }
                return;
            }
            if (capture_ < 0) {
                return;
            }
            // The capture and the pressed look are cleared before Activate, because a push button
            // may end the dialog from there.
            int index = capture_;
            capture_ = -1;
            items[index].pressed = false;
            TPoint p = ToClient(input.x, input.y);
            if (Inside(items[index].rect, p.x, p.y)) {
                Activate(index);
            }
            return;
        }
        default:
            return;
    }
}

// ---- drawing ---------------------------------------------------------------------------------

bool DialogPopup::IsDefaultLooking(int index) const {
    const DialogItem& item = items[index];
    if (item.type != DialogItem::Type::PushButton) {
        return false;
    }
    if (focus >= 0 && items[focus].type == DialogItem::Type::PushButton) {
        return index == focus;  // the focused button takes Return
    }
    // With the focus elsewhere, the first button in template order with the default style gets the
    // thick border; further ones with that style look plain.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].type == DialogItem::Type::PushButton && items[i].isDefault) {
            return static_cast<int>(i) == index;
        }
    }
    return false;
}

// Draws the frame, then the items in template order, so a later control paints over an earlier
// one. Nothing is touched when the window is no longer known. Setting viewDirty makes the next
// PresentView present the whole view.
void DialogPopup::Render() {
    if (!IsKnownWindow(window)) {
        return;
    }
    look::DrawFrame(window, frame_, window->caption);
    look::TextPainter text(window, look::ClientOffset(frame_), cellHeight_);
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

// Two coordinate systems meet in this and the other item drawing: the look functions paint on the
// surface and need the client offset o added, while the text painter was given that offset and
// takes client coordinates.
void DialogPopup::DrawButton(look::TextPainter& text, const DialogItem& item, bool focused) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    TRect r(item.rect.left + o.x, item.rect.top + o.y, item.rect.right + o.x,
            item.rect.bottom + o.y);
    // The index comes from the item's address, so the reference must be to an element of items and
    // not to a copy.
    int index = static_cast<int>(&item - items.data());
    bool thick = IsDefaultLooking(index);
    look::Fill(s, r, look::kFace);
    look::FrameRect(s, r, look::kBlack);
    // Rounded corners: the corner pixels keep the dialog face.
    look::Put(s, r.left, r.top, look::kFace);
    look::Put(s, r.right - 1, r.top, look::kFace);
    look::Put(s, r.left, r.bottom - 1, look::kFace);
    look::Put(s, r.right - 1, r.bottom - 1, look::kFace);
    TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    // The thick border takes one more pixel on each side, so the bevel moves in by one to stay
    // clear of it.
    if (thick) {
        look::FrameRect(s, inner, look::kBlack);
        inner = TRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1);
    }
    if (item.pressed) {
        look::Bevel(s, inner, look::kShadow, look::kFace);
    } else {
        look::Bevel(s, inner, look::kHighlight, look::kShadow);
        look::Bevel(s, TRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1),
                    look::kFace, look::kShadow);
    }
    int width = text.Width(item.text);
    // A pressed button shifts its label one pixel right and down. On a button 80 wide with a label
    // of 33, the label starts at (80 - 33) / 2 = 23, or 24 when pressed.
    int x = item.rect.left + (item.rect.Width() - width) / 2 + (item.pressed ? 1 : 0);
    int y = item.rect.top + (item.rect.Height() - text.Height()) / 2 + (item.pressed ? 1 : 0);
    text.Draw(x, y, item.text, look::kBlack, look::kFace);
    if (focused) {
        look::DottedRect(s,
                         TRect(x + o.x - 2, y + o.y, x + o.x + width + 2, y + o.y + text.Height()));
    }
}

void DialogPopup::DrawCheck(look::TextPainter& text, const DialogItem& item, bool focused) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    bool radio = item.type == DialogItem::Type::RadioButton;
    int box = radio ? 12 : 13;
    int bx = item.rect.left + o.x;
    int by = item.rect.top + o.y + (item.rect.Height() - box) / 2;
    if (radio) {
        // A sunken circle: dark above and left, light below and right; a black dot when checked.
        double c = (box - 1) / 2.0;
        // The centre is at 5.5, between pixels, which keeps the 12-pixel circle symmetric. Pixel
        // (0, 5) is about 5.52 away, so it falls in the outer ring, and 0 + 5 < 11 makes it dark;
        // the corner (0, 0), about 7.78 away, is left as it was.
        for (int y = 0; y < box; ++y) {
            for (int x = 0; x < box; ++x) {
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
                // A distance under 2 gives a 4 x 4 dot without its corners: (4, 5) is about 1.58
                // away and is black, (4, 4) is about 2.12 away and is not.
                if (item.check == BF_CHECKED && d < 2.0) {
                    colour = look::kBlack;
                }
                look::Put(s, bx + x, by + y, colour);
            }
        }
    } else {
        TRect r(bx, by, bx + box, by + box);
        look::Bevel(s, r, look::kShadow, look::kHighlight);
        TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        look::Bevel(s, inner, look::kBlack, look::kFace);
        look::Fill(s, TRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1),
                   look::kWindow);
        if (item.check == BF_CHECKED) {
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 7; ++x) {
                    if (kCheckMark[y][x] == 'X') {
                        // The two bevels take 2 pixels of the 13 on each side and leave 9, so the
                        // 7-pixel mark starts at 3 with one pixel free around it.
                        look::Put(s, bx + 3 + x, by + 3 + y, look::kBlack);
                    }
                }
            }
        }
    }
    int tx = item.rect.left + box + 4;
    int ty = item.rect.top + (item.rect.Height() - text.Height()) / 2;
    text.Draw(tx, ty, item.text, look::kBlack, look::kFace);
    if (focused) {
        int width = text.Width(item.text);
        look::DottedRect(
            s, TRect(tx + o.x - 1, ty + o.y, tx + o.x + width + 1, ty + o.y + text.Height()));
    }
}

void DialogPopup::DrawGroup(look::TextPainter& text, const DialogItem& item) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    // The top line runs through the middle of the caption: with text 16 high it lies 8 pixels
    // below the item's top.
    int top = item.rect.top + o.y + text.Height() / 2;
    TRect r(item.rect.left + o.x, top, item.rect.right + o.x, item.rect.bottom + o.y);
    // An etched line: light, then dark one pixel up and left.
    look::FrameRect(s, TRect(r.left + 1, r.top + 1, r.right, r.bottom), look::kHighlight);
    look::FrameRect(s, TRect(r.left, r.top, r.right - 1, r.bottom - 1), look::kShadow);
    // The caption comes after the frame, on the dialog's face colour and with a space at either
    // end, so that the line breaks around it. Without a caption the line stays whole.
    if (!item.text.empty()) {
        std::string label = " " + item.text + " ";
        text.Draw(item.rect.left + 6, item.rect.top, label, look::kBlack, look::kFace);
    }
}

void DialogPopup::DrawStatic(look::TextPainter& text, const DialogItem& item) {
    bool centred = (item.source.style & 0x0F) == SS_CENTER;
    int y = item.rect.top;
    for (const std::string& line : text.Wrap(item.text, item.rect.Width())) {
        // A line is drawn as long as at least half its height lies within the control. With text
        // 16 high, the second line appears in a control 24 high (32 > 32 fails) but not in one 23
        // high (32 > 31).
        if (y + text.Height() > item.rect.bottom + text.Height() / 2) {
            break;
        }
        int width = text.Width(line);
        int x = centred ? item.rect.left + (item.rect.Width() - width) / 2 : item.rect.left;
        text.Draw(x, y, line, look::kBlack, look::kFace);
        y += text.Height();
    }
}

void DialogPopup::DrawEdit(look::TextPainter& text, const DialogItem& item, bool focused) {
    Surface& s = window->surface;
    TPoint o = look::ClientOffset(frame_);
    TRect r(item.rect.left + o.x, item.rect.top + o.y, item.rect.right + o.x,
            item.rect.bottom + o.y);
    int border = (item.source.style & WS_BORDER) != 0 ? 2 : 0;
    if (border != 0) {
        look::Bevel(s, r, look::kShadow, look::kHighlight);
        look::Bevel(s, TRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), look::kBlack,
                    look::kFace);
    }
    TRect inner(r.left + border, r.top + border, r.right - border, r.bottom - border);
    look::Fill(s, inner, look::kWindow);
    int textLeft = item.rect.left + border + 1;
    int textTop = item.rect.top + border + (inner.Height() - text.Height()) / 2;
    // With automatic scrolling the text moves left to keep the caret in the box.
    int scroll = 0;
    int caretX = text.Width(item.text.substr(0, item.caret));
    // The scroll is worked out afresh from the caret at each drawing and is not stored. With the
    // caret 120 pixels into the text and 94 to show it in, the text moves left by 26 and the caret
    // stands at the right end.
    if (item.autoScroll && caretX > InnerEditWidth(item)) {
        scroll = caretX - InnerEditWidth(item);
    }
    std::string shown = item.text;
    text.Draw(textLeft - scroll, textTop, shown, look::kBlack, look::kWindow);
    // Text pushed out to the left by scrolling is covered by the border again.
    if (scroll > 0 && border != 0) {
        // Restores the one-pixel margin inside the border as well, before both bevels are drawn
        // again over the text.
        look::Fill(s, TRect(r.left + 2, inner.top, inner.left + 1, inner.bottom), look::kWindow);
        look::Bevel(s, r, look::kShadow, look::kHighlight);
        look::Bevel(s, TRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), look::kBlack,
                    look::kFace);
    }
    if (focused) {
        int x = textLeft + o.x + caretX - scroll;
        for (int y = textTop + o.y; y < textTop + o.y + text.Height(); ++y) {
            // The caret is as tall as the text, so in a low box its ends are cut off to keep it
            // from running over the border.
            if (y >= inner.top && y < inner.bottom) {
                look::Put(s, x, y, look::kBlack);
            }
        }
    }
}

}  // namespace platform
