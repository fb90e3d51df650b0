// Stand-ins for the platform's message box and the main window pointer, until those land: they
// record what was shown so that the score file tests can check it.
#include <vector>

#include "message_log.h"
#include "platform/platform.h"
#include "window/main_window.h"

TMyWindow* mainWindow = nullptr;

namespace {
std::vector<ShownMessage> shown;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    shown.push_back({text, caption, style, owner});
    return IDOK;
}

std::vector<ShownMessage> ShownMessages() {
    return shown;
}

// The window base's virtual members, so that the sanitizer build finds the type of mainWindow.
TWindow::~TWindow() = default;
void TWindow::SetupWindow() {}
bool TWindow::CanClose() { return true; }
void TWindow::CloseWindow(int) {}
void TWindow::Destroy(int) {}
const TResponseTableEntry* TWindow::GetResponseTable() const { return nullptr; }
