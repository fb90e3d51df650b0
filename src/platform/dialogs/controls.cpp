// Control objects: they take over the template control of their id while the dialog runs.
#include <algorithm>
#include <cstring>

#include "platform/core/core_state.h"
#include "platform/dialogs/dialog_popup.h"
#include "platform/dialogs/dialogs.h"

namespace {

// Control objects read and write the template item with their id while the parent's handle carries
// a dialog popup; otherwise they use the text and check fields of their own handle. ItemOf makes
// that choice anew on each call, so the same getter or setter works before, during and after a run
// of the dialog. A write to an item is followed by Changed, which draws the popup again.
platform::DialogItem* ItemOf(const TControl* control) {
    TWindow* parent = control->Parent();
    if (parent == nullptr || !platform::IsKnownWindow(parent->GetHandle())) {
        return nullptr;
    }
    auto* popup = dynamic_cast<platform::DialogPopup*>(parent->GetHandle()->popup);
    return popup != nullptr ? popup->Find(control->GetId()) : nullptr;
}

void Changed(const TControl* control) {
    TWindow* parent = control->Parent();
    if (parent != nullptr && parent->GetHandle()->popup != nullptr) {
        parent->GetHandle()->popup->Render();
    }
}

}  // namespace

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent), id_(resourceId) {
    handle_->kind = WindowObject::Kind::Control;
    if (parent != nullptr) {
        // The order of construction becomes the order of the fields in the dialog's transfer
        // buffer.
        parent->GetHandle()->children.push_back(this);
    }
}

TEdit::TEdit(TWindow* parent, int resourceId, uint textLength)
    : TControl(parent, resourceId), textLength_(textLength) {}

int TEdit::GetText(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    platform::DialogItem* item = ItemOf(this);
    const std::string& text = item != nullptr ? item->text : handle_->text;
    // One byte is kept for the terminating zero: with size 5 the text "kelvin" gives 4 characters
    // and the result 4.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void TEdit::SetText(const char* text) {
    std::string value = text != nullptr ? text : "";
    // textLength_ counts the terminating zero, so 10 keeps at most 9 characters; 0 sets no limit
    // here.
    if (textLength_ > 0 && value.size() > textLength_ - 1) {
        value.resize(textLength_ - 1);
    }
    if (platform::DialogItem* item = ItemOf(this)) {
        auto* popup = static_cast<platform::DialogPopup*>(Parent()->GetHandle()->popup);
        popup->SetItemText(*item, value);
        // SetItemText may have shortened the text further, so the caret goes by the stored text
        // and not by value.
        item->caret = item->text.size();
        Changed(this);
    } else {
        handle_->text = value;
    }
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group)
    : TControl(parent, resourceId) {
    (void)group;
}

uint TCheckBox::GetCheck() const {
    platform::DialogItem* item = ItemOf(this);
    return item != nullptr ? item->check : handle_->check;
}

void TCheckBox::SetCheck(uint state) {
    if (platform::DialogItem* item = ItemOf(this)) {
        item->check = state;
        Changed(this);
    } else {
        handle_->check = state;
    }
}
