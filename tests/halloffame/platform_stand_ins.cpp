// Temporary: the platform's message boxes and dialogs, until they are merged. Weak, so that the
// real ones win as soon as they are in the library. Boxes are recorded and answer OK; dialogs
// cancel.
#include <vector>

#include "message_log.h"
#include "platform/platform.h"

std::vector<ShownMessage>& StandInMessages() {
    static std::vector<ShownMessage> shown;
    return shown;
}

__attribute__((weak)) int MessageBox(HWND owner, const char* text, const char* caption,
                                     UINT style) {
    StandInMessages().push_back({text, caption, style, owner});
    return IDOK;
}

__attribute__((weak)) TDialog::TDialog(TWindow* parent, int resourceId, TModule*)
    : TWindow(parent), resourceId_(resourceId) {}
__attribute__((weak)) TDialog::~TDialog() = default;
__attribute__((weak)) int TDialog::Execute() {
    return IDCANCEL;
}
__attribute__((weak)) void TDialog::SetupWindow() {}
__attribute__((weak)) bool TDialog::CanClose() {
    return true;
}
__attribute__((weak)) void TDialog::CmOk() {}
__attribute__((weak)) void TDialog::CmCancel() {}
__attribute__((weak)) void TDialog::CloseWindow(int) {}
__attribute__((weak)) void TDialog::Destroy(int) {}
__attribute__((weak)) TControl::TControl(TWindow* parent, int resourceId)
    : TWindow(parent), id_(resourceId) {}
__attribute__((weak)) TEdit::TEdit(TWindow* parent, int resourceId, uint textLength)
    : TControl(parent, resourceId), textLength_(textLength) {}
__attribute__((weak)) TGroupBox::TGroupBox(TWindow* parent, int resourceId)
    : TControl(parent, resourceId) {}
__attribute__((weak)) TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*)
    : TControl(parent, resourceId) {}
__attribute__((weak)) uint TCheckBox::GetCheck() const {
    return 0;
}
__attribute__((weak)) void TCheckBox::SetCheck(uint) {}
