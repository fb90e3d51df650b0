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
    // The application owns its main window; the core keeps the one pointer to it.
    delete GetMainWindow();
    if (Core().application == this) {
        Core().application = nullptr;
    }
}

TFrameWindow* TApplication::GetMainWindow() const {
    WindowObject* main = Core().mainWindow;
    return main != nullptr ? static_cast<TFrameWindow*>(main->window) : nullptr;
}

void TApplication::InitMainWindow() {
    if (GetMainWindow() == nullptr) {
        SetMainWindow(new TFrameWindow(nullptr, ""));
    }
}

void TApplication::SetMainWindow(TFrameWindow* window) {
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
    TFrameWindow* window = GetMainWindow();
    if (window == nullptr || core.runFailed) {
        return -1;
    }
    WindowObject* main = window->GetHandle();
    if (core.closed) {
        window->Destroy(0);  // closed while a box of the window's making was open
    }
    if (!main->destroyed) {
        main->shown = true;
        main->minimised = nCmdShow == SW_SHOWMINIMIZED;
        window->SetupWindow();
        platform::CurrentDevice().ShowMainWindow(main->minimised);
        platform::RequestPaint(main, true);
        core.viewDirty = true;
        platform::RunMainLoop();
    }
    return core.runFailed ? -1 : 0;
}
