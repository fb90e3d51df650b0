// TApplication: creates the main window, shows it and runs the message loop until it is gone.
#include "platform/core/core_state.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"
#include "platform/framework/framework.h"

using platform::Core;

TApplication::TApplication(const char* name) {
    (void)name;
    Core().application = this;
}

TApplication::~TApplication() {
    delete mainWindow_;
    mainWindow_ = nullptr;
    if (Core().application == this) {
        Core().application = nullptr;
    }
}

void TApplication::InitMainWindow() {
    if (mainWindow_ == nullptr) {
        SetMainWindow(new TFrameWindow(nullptr, ""));
    }
}

void TApplication::SetMainWindow(TFrameWindow* window) {
    mainWindow_ = window;
    auto& core = Core();
    core.mainWindow = window != nullptr ? window->GetHandle() : nullptr;
    if (window != nullptr) {
        std::string caption = window->GetCaption();
        platform::Records().MainCaption(caption);
        platform::CurrentDevice().SetTitle(caption);
    }
}

void TApplication::EnableCtl3d(bool enable) {
    (void)enable;  // dialogs always have the three-dimensional look
}

int TApplication::Run() {
    auto& core = Core();
    InitMainWindow();
    if (mainWindow_ == nullptr || core.runFailed) {
        return -1;
    }
    WindowObject* main = mainWindow_->GetHandle();
    if (core.closed) {
        mainWindow_->Destroy(0);  // closed while a box of the window's making was open
    }
    if (!main->destroyed) {
        main->shown = true;
        main->minimised = nCmdShow == SW_SHOWMINIMIZED;
        mainWindow_->SetupWindow();
        platform::CurrentDevice().ShowMainWindow(main->minimised);
        platform::RequestPaint(main, true);
        core.viewDirty = true;
        platform::RunMainLoop(mainWindow_);
    }
    return core.runFailed ? -1 : 0;
}
