// Temporary stand-ins, until the platform's message boxes and dialogs and the hall-of-fame screen
// are merged: a box is recorded where the headless device keeps its records and answered OK at
// once; dialogs cancel; the hall of fame draws nothing.
#include "platform/core/core_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "window/main_window.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    bool ownerShown = platform::IsKnownWindow(owner) && owner->shown;
    platform::Core().messageBoxes.push_back({text, caption, style, IDOK, ownerShown, owner});
    return IDOK;
}

TDialog::TDialog(TWindow* parent, int resourceId, TModule*)
    : TWindow(parent), resourceId_(resourceId) {}
TDialog::~TDialog() = default;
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
TEdit::TEdit(TWindow* parent, int resourceId, uint textLength)
    : TControl(parent, resourceId), textLength_(textLength) {}
int TEdit::GetText(char* buffer, int size) const {
    if (size > 0) {
        buffer[0] = '\0';
    }
    return 0;
}
void TEdit::SetText(const char*) {}
TGroupBox::TGroupBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*) : TControl(parent, resourceId) {}
uint TCheckBox::GetCheck() const {
    return 0;
}
void TCheckBox::SetCheck(uint) {}

void TMyWindow::ShowHallOfFame(int16_t, const char*, int32_t) {}
void TMyWindow::FlashHallOfFameTitle() {}
