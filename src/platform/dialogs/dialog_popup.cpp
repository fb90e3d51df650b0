// A running dialog: its controls from the template, focus, the commands its buttons give, and
// input handed on to the keyboard, mouse and edit-box handling (dialog_keyboard.cpp,
// dialog_mouse.cpp, dialog_edit_box.cpp); drawing is in dialog_drawing.cpp.
#include "platform/dialogs/dialog_popup.h"
#include "platform/dialogs/dialogs.h"

namespace platform {

namespace {

// Scales a dialog template from dialog units to pixels, builds the live controls from it and turns
// input messages into changes of those controls or commands to the dialog. The constructor settles
// the base units and the frame first, because Layout and CreateItems depend on them. CreateItems
// then fills `items` and picks `focus`, an index into it or -1, which the input handling shares.
// Input enters through HandleInput; a mouse press let go over its control ends in Activate, which
// gives a command or changes a check mark.
int MulDivRound(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

DialogPopup::DialogPopup(TDialog* dialog, DialogTemplate dialogTemplate)
    : dialog_(dialog), template_(std::move(dialogTemplate)) {
    frame_ = look::FrameStyleFor(template_.style);
    if (template_.pointSize > 0) {
        look::BaseUnitsForPoints(template_.pointSize, perFourX_, perEightY_);
    } else {
        perFourX_ = 8;  // the system font
        perEightY_ = 16;
    }
    cellHeight_ = look::CellHeightForPoints(template_.pointSize);
}

void DialogPopup::Layout(WindowObject* w, WindowObject* owner) {
    // Rounds to the nearest pixel, halves away from zero: at 6 pixels per 4 units a width of 185
    // gives (1110 + 2) / 4 = 278.
    int clientWidth = MulDivRound(template_.width, perFourX_, 4);
    int clientHeight = MulDivRound(template_.height, perEightY_, 8);
    TPoint size = look::WindowSize(frame_, clientWidth, clientHeight);
    int left = MulDivRound(template_.x, perFourX_, 4);
    int top = MulDivRound(template_.y, perEightY_, 8);
    // Without an owner the template's position is used as screen coordinates.
    if (owner != nullptr) {
        left += owner->client.left;
        top += owner->client.top;
    }
    TPoint offset = look::ClientOffset(frame_);
    w->rect = TRect(left, top, left + size.x, top + size.y);
    w->client = TRect(left + offset.x, top + offset.y, left + offset.x + clientWidth,
                      top + offset.y + clientHeight);
    // The surface covers the whole window, frame included, so client coordinates need the client
    // offset added before they address its pixels.
    w->surface.Resize(size.x, size.y, look::kFace);
    w->caption = template_.caption;
}

void DialogPopup::CreateItems() {
    items.clear();
    int group = 0;
    for (size_t i = 0; i < template_.controls.size(); ++i) {
        const ControlTemplate& c = template_.controls[i];
        DialogItem item;
        item.source = c;
        item.text = c.text;
        // The first control is in group 0 with or without the flag.
        if (i > 0 && (c.style & WS_GROUP) != 0) {
            ++group;  // a group runs from one WS_GROUP control to the next
        }
        item.group = group;
        int left = MulDivRound(c.x, perFourX_, 4);
        int top = MulDivRound(c.y, perEightY_, 8);
        // The size is rounded apart from the position, so equal template sizes stay equal in
        // pixels. At 6 pixels per 4 units, x 5 and width 5 give 8 + 8 = 16, though unit 10 alone
        // converts to 15.
        item.rect = TRect(left, top, left + MulDivRound(c.width, perFourX_, 4),
                          top + MulDivRound(c.height, perEightY_, 8));
        // The button kind sits in the low four bits; masking keeps flags such as WS_TABSTOP out of
        // the comparisons.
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
        // CanFocus looks at the type, so this must follow the branches above. A static text or
        // group box with WS_TABSTOP is still no tab stop.
        item.tabStop = (c.style & WS_TABSTOP) != 0 && CanFocus(item);
        items.push_back(item);
    }
    // Control objects made before the dialog ran take over their template controls by id.
    for (TWindow* child : window->children) {
        auto* control = dynamic_cast<TControl*>(child);
        DialogItem* item = control != nullptr ? Find(control->GetId()) : nullptr;
        if (item == nullptr) {
            continue;
        }
        item->object = control;
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            // The limit is one less than the control's text length (41 allows 40 characters) and
            // must be set before SetItemText, which keeps the text within it.
            item->limit = edit->GetTextLength() > 0 ? edit->GetTextLength() - 1 : 0;
            SetItemText(*item, control->GetHandle()->text);
        } else if (dynamic_cast<TCheckBox*>(control) != nullptr) {
            item->check = control->GetHandle()->check;
        }
    }
    // The first tab stop gets the focus, else the first control that can take it; with neither,
    // focus stays -1 and must not be used as an index.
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
        // Done after the control objects are attached, since their text may have replaced the
        // template's.
        items[focus].caret = items[focus].text.size();
    }
}

// The first item wins when ids repeat. The pointer goes into `items` and is invalid once
// CreateItems rebuilds it.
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

// Other ids are ignored, so a push button with one gives no command.
void DialogPopup::Command(int id) {
    if (id == IDOK) {
        dialog_->CmOk();
    } else if (id == IDCANCEL) {
        dialog_->CmCancel();
    }
}

// Clears the radio buttons of the group, this one included, before setting it, so exactly one
// stays checked. Check boxes in the same group keep their state.
void DialogPopup::CheckRadio(int index) {
    for (DialogItem& item : items) {
        if (item.group == items[index].group && item.type == DialogItem::Type::RadioButton) {
            item.check = BF_UNCHECKED;
        }
    }
    items[index].check = BF_CHECKED;
}

void DialogPopup::Activate(int index) {
    DialogItem& item = items[index];
    switch (item.type) {
        case DialogItem::Type::PushButton:
            Command(item.source.id);
            break;
        case DialogItem::Type::CheckBox:
            // Boxes that are not automatic keep their state on a click.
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

void DialogPopup::HandleInput(const PopupInput& input) {
    switch (input.message) {
        case WM_KEYDOWN:
            KeyDown(input.key, input.shift);
            return;
        case WM_CHAR:
            if (focus >= 0 && items[focus].type == DialogItem::Type::Edit) {
                EditChar(items[focus], static_cast<unsigned char>(input.key));
            }
            return;
        case WM_LBUTTONDOWN:
        // Windows sends a double-click message in place of the second button-down, so both must
        // press or a fast second click would be lost.
        case WM_LBUTTONDBLCLK:
            MouseDown(input.x, input.y);
            return;
        case WM_MOUSEMOVE:
            MouseMove(input.x, input.y);
            return;
        case WM_LBUTTONUP:
            MouseUp(input.x, input.y);
            return;
        default:
            return;
    }
}

}  // namespace platform
