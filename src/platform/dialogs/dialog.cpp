// TDialog: a modal dialog from its template resource, with the transfer buffer of its controls.
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/core_state.h"
#include "platform/core/resources.h"
#include "platform/dialogs/dialog_popup.h"
#include "platform/dialogs/dialogs.h"

namespace {

// Execute parses the template, hangs a popup on the window's handle, calls SetupWindow and then
// the modal loop, and returns the result code. A popup on the handle is the mark of a running
// dialog: with it Destroy ends the popup, without it the plain window is destroyed. SetupWindow
// fills the controls from the transfer buffer and CloseWindow writes them back; both walk the
// children in the same order with the same field sizes, so the two loops must change together.
// CmOk goes through CloseWindow, while CmCancel goes straight to Destroy and leaves the buffer as
// it was.
platform::DialogPopup* RunningDialog(HWND window) {
    return window != nullptr ? dynamic_cast<platform::DialogPopup*>(window->popup) : nullptr;
}

}  // namespace

TDialog::TDialog(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), resourceId_(resourceId) {
    handle_->kind = WindowObject::Kind::Dialog;
}

TDialog::~TDialog() {
    delete handle_->popup;
    handle_->popup = nullptr;
}

int TDialog::Execute() {
    if (handle_->popup != nullptr) {
        return IDCANCEL;  // already running
    }
    std::string name = std::to_string(resourceId_);
    const platform::ResourceEntry* resource =
        platform::FindResource(platform::ResourceKind::Dialog, name.c_str());
    platform::DialogTemplate dialogTemplate;
    // This text is reported when the resource is missing, because the || then skips the parser.
    std::string error = "there is no dialog template " + name;
    if (resource == nullptr ||
        !platform::ParseDialogTemplate(
            std::string(reinterpret_cast<const char*>(resource->data), resource->size),
            dialogTemplate, error)) {
        if (resource != nullptr) {
            error = "dialog template " + name + ", " + error;
        }
        std::fprintf(stderr, "kelvane: %s\n", error.c_str());
        return IDCANCEL;
    }
    auto popup = std::make_unique<platform::DialogPopup>(this, std::move(dialogTemplate));
    popup->window = handle_;
    // The handle only borrows the popup, which the local unique_ptr frees on return, so the
    // pointer is cleared before that. It must be set before SetupWindow, which does nothing
    // without a running dialog.
    handle_->popup = popup.get();
    handle_->destroyed = false;
    WindowObject* owner = parent_ != nullptr ? parent_->GetHandle() : nullptr;
    popup->Layout(handle_, owner);
    SetupWindow();
    int result = IDCANCEL;
    // If the popup was ended during the setup, the modal loop is skipped and the result stored by
    // then counts.
    if (!popup->ended) {
        result = platform::RunModal(handle_);
    } else {
        result = popup->result;
    }
    // The controls keep their last state for reading after the dialog has closed.
    for (const platform::DialogItem& item : popup->items) {
        if (item.object != nullptr) {
            item.object->GetHandle()->text = item.text;
            item.object->GetHandle()->check = item.check;
        }
    }
    handle_->popup = nullptr;
    handle_->shown = false;
    platform::Core().viewDirty = true;
    return result;
}

void TDialog::SetupWindow() {
    platform::DialogPopup* popup = RunningDialog(handle_);
    if (popup == nullptr) {
        return;
    }
    popup->CreateItems();
    if (transferBuffer_ == nullptr) {
        return;
    }
    // Transfer in: one field per transferring control object, in construction order.
    auto* field = static_cast<unsigned char*>(transferBuffer_);
    // An edit of length 20, a check box and an edit of length 10 take bytes 0-19, 20-21 and 22-31.
    // Other children, and edits of length 0, take no bytes.
    for (TWindow* child : handle_->children) {
        if (auto* edit = dynamic_cast<TEdit*>(child)) {
            size_t size = edit->GetTextLength();
            if (size > 0) {
                // The search stops at size - 1, so a field without a terminating zero does not run
                // on into the next one.
                size_t length = strnlen(reinterpret_cast<const char*>(field), size - 1);
                edit->SetText(std::string(reinterpret_cast<const char*>(field), length).c_str());
            }
            field += size;
        } else if (auto* box = dynamic_cast<TCheckBox*>(child)) {
            WORD state = 0;
            // Copied by bytes, since after an edit of odd length the field lies at an odd offset.
            std::memcpy(&state, field, sizeof state);
            box->SetCheck(state);
            field += sizeof state;
        }
    }
}

bool TDialog::CanClose() {
    return true;
}

void TDialog::CmOk() {
    CloseWindow(IDOK);
}

void TDialog::CmCancel() {
    Destroy(IDCANCEL);
}

void TDialog::CloseWindow(int retVal) {
    if (!CanClose()) {
        return;  // the dialog stays open
    }
    // The transfer out depends on CanClose, not on retVal: it is done for any result code.
    if (transferBuffer_ != nullptr && RunningDialog(handle_) != nullptr) {
        auto* field = static_cast<unsigned char*>(transferBuffer_);
        for (TWindow* child : handle_->children) {
            if (auto* edit = dynamic_cast<TEdit*>(child)) {
                size_t size = edit->GetTextLength();
                if (size > 0) {
                    // Only the text and its zero are written: "abc" in a field of 20 changes 4
                    // bytes, yet the next field still starts 20 bytes on.
                    edit->GetText(reinterpret_cast<char*>(field), static_cast<int>(size));
                }
                field += size;
            } else if (auto* box = dynamic_cast<TCheckBox*>(child)) {
                WORD state = static_cast<WORD>(box->GetCheck());
                std::memcpy(field, &state, sizeof state);
                field += sizeof state;
            }
        }
    }
    Destroy(retVal);
}

void TDialog::Destroy(int retVal) {
    if (platform::DialogPopup* popup = RunningDialog(handle_)) {
        popup->End(retVal);
        return;
    }
    TWindow::Destroy(retVal);
}
