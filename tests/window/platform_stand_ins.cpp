// Temporary: the platform's dialogs, message boxes and sound services, until they are merged.
// Boxes answer no, dialogs cancel, sounds are silent; nothing is recorded.
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

int MessageBox(HWND, const char*, const char*, UINT) {
    return IDNO;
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
TGroupBox::TGroupBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*) : TControl(parent, resourceId) {}
uint TCheckBox::GetCheck() const {
    return 0;
}
void TCheckBox::SetCheck(uint) {}

BOOL sndPlaySound(const char*, UINT) {
    return TRUE;
}
HGLOBAL GlobalAlloc(UINT, DWORD) {
    return nullptr;
}
void* GlobalLock(HGLOBAL) {
    return nullptr;
}
BOOL GlobalUnlock(HGLOBAL) {
    return TRUE;
}
HGLOBAL GlobalFree(HGLOBAL) {
    return nullptr;
}
MCIERROR mciSendCommand(MCIDEVICEID, UINT, DWORD, void*) {
    return 0;
}
BOOL mciGetErrorString(MCIERROR, char* buffer, UINT length) {
    if (length > 0) {
        buffer[0] = 0;
    }
    return TRUE;
}
namespace platform {
void ResetSound() {}
}  // namespace platform
namespace headless {
const std::vector<SoundRecord>& Sounds() {
    static std::vector<SoundRecord> none;
    return none;
}
const std::vector<MciRecord>& MciCommands() {
    static std::vector<MciRecord> none;
    return none;
}
}  // namespace headless
