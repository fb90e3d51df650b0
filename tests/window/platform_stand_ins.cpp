// Temporary: the platform's dialogs and message boxes, until they are merged. Boxes answer no,
// dialogs cancel; nothing is recorded.
#include "platform/headless/headless.h"
#include "platform/platform.h"

// Returns at once with no, so code that asks a question takes its refusal path.
int MessageBox(HWND, const char*, const char*, UINT) {
    return IDNO;
}

TDialog::TDialog(TWindow* parent, int resourceId, TModule*)
    : TWindow(parent), resourceId_(resourceId) {}
TDialog::~TDialog() = default;
// Cancels without calling SetupWindow, CanClose or CmOk, so no dialog code of a derived class runs
// from here.
int TDialog::Execute() {
    return IDCANCEL;
}
void TDialog::SetupWindow() {}
bool TDialog::CanClose() {
    return true;
}
void TDialog::CmOk() {}
void TDialog::CmCancel() {}
void TDialog::CloseWindow(int) {}
void TDialog::Destroy(int) {}
TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent), id_(resourceId) {}
// The length is only stored; no text is held or cut to it.
TEdit::TEdit(TWindow* parent, int resourceId, uint textLength)
    : TControl(parent, resourceId), textLength_(textLength) {}
TGroupBox::TGroupBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*) : TControl(parent, resourceId) {}
// Reads as unchecked even after SetCheck(1), since SetCheck keeps nothing.
uint TCheckBox::GetCheck() const {
    return 0;
}
void TCheckBox::SetCheck(uint) {}

