// The name dialog and AskPlayerName: the player's name for the top tens of this run.
#include <cstring>

#include "dialogs/dialogs.h"
#include "platform/platform.h"
#include "window/main_window.h"
#include "window/screen_state.h"

DialogState dialogState;

namespace {

// The edit box holds 15 characters and its terminator.
constexpr uint NameTextLength = 16;
// A stored name is at most this long.
constexpr size_t StoredNameLength = 8;

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes the entered text when there is any: cut to 8 characters, and every one that is not an
// ASCII letter or digit turned into "x", so that every name fits the score files.
void TakePlayerName(const char* entered) {
    if (entered[0] == '\0') {
        return;
    }
    const size_t length = strnlen(entered, sizeof playerName - 1);
    std::memcpy(playerName, entered, length);
    playerName[length] = '\0';
    playerName[StoredNameLength] = '\0';
    for (size_t i = 0; i < StoredNameLength && playerName[i] != '\0'; ++i) {
        if (!IsAsciiLetterOrDigit(playerName[i])) {
            playerName[i] = 'x';
        }
    }
}

}  // namespace

NameDialog::NameDialog(TWindow* parent)
    : TDialog(parent, NameDialogId), nameEdit_(this, NameEditId, NameTextLength) {
    nameTransferBuffer[0] = '\0';
    SetTransferBuffer(nameTransferBuffer);
}

NameDialog::~NameDialog() = default;

void NameDialog::SetupWindow() {
    TDialog::SetupWindow();
    // Over the place for the name in the name picture, whatever the screen size.
    TRect rect;
    GetWindowRect(rect);
    MoveWindow(layoutOriginX + 420, layoutOriginY + 295, rect.Width(), rect.Height(), false);
}

void TMyWindow::AskPlayerName() {
    {
        const ReentryMark open(nameDialogOpen);
        // Enter leaves the text in the transfer buffer, Escape leaves it empty.
        NameDialog dialog(this);
        dialog.Execute();
    }
    TakePlayerName(nameTransferBuffer);
    ArmInputGuard();
}
