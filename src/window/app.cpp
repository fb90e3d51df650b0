// The application object: it makes the main window, maximised unless started minimised.
#include "window/game_module.h"
#include "window/main_window.h"

TMyApp::TMyApp() : TApplication("") {
    SetGameModule(this);
}

TMyApp::~TMyApp() {
    if (GameModule() == this) {
        SetGameModule(nullptr);
    }
}

void TMyApp::InitMainWindow() {
    // The caption stands until the first screen paints its own.
    auto* window = new TMyWindow(nullptr, "Wendora");
    SetMainWindow(window);
    // The game fills the screen unless it was asked to start minimised.
    if (nCmdShow != SW_SHOWMINIMIZED) {
        nCmdShow = SW_SHOWMAXIMIZED;
    }
    window->SetIcon(this, 1);
    EnableCtl3d(true);
}
