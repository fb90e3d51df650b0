// The platform core's state and the choice of device.
#include "platform/core/core_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/core.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"

namespace platform {

namespace {
std::unique_ptr<Device>& DeviceSlot() {
    // Never destroyed at exit: a process that ends from inside a library (the X connection lost)
    // must not tear the real device down on a dead display. StopSdlDevice releases it in order.
    static auto* device = new std::unique_ptr<Device>();
    return *device;
}
Device* (*defaultDeviceFactory)() = nullptr;
}  // namespace

CoreState& Core() {
    static CoreState state;
    return state;
}

void ResetCore() {
    Core() = CoreState();
    Records().Reset();
}

void ResetPlatform() {
    ResetCore();
    ResetSound();
}

bool IsKnownWindow(HWND window) {
    if (window == nullptr) {
        return false;
    }
    auto& windows = Core().windows;
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

Device& CurrentDevice() {
    auto& slot = DeviceSlot();
    if (!slot) {
        if (defaultDeviceFactory == nullptr) {
            std::fprintf(stderr, "kelvane: no device to draw and play on\n");
            std::abort();
        }
        slot.reset(defaultDeviceFactory());
    }
    return *slot;
}

void InstallDevice(Device* device) {
    DeviceSlot().reset(device);
}

void SetDefaultDeviceFactory(Device* (*factory)()) {
    defaultDeviceFactory = factory;
}

void PresentViewAgain() {
    Core().viewDirty = true;
}

int ScreenWidth() {
    return CurrentDevice().ScreenWidth();
}
int ScreenHeight() {
    return CurrentDevice().ScreenHeight();
}
int MaximisedClientWidth() {
    return ScreenWidth();
}
int MaximisedClientHeight() {
    return ScreenHeight() - 20 + 1;
}

void FailRun(const std::string& reason) {
    CoreState& core = Core();
    if (core.runFailed) {
        return;
    }
    core.runFailed = true;
    std::fprintf(stderr, "kelvane: %s; the run is ended\n", reason.c_str());
    for (WindowObject* popup : core.popups) {
        if (popup->popup != nullptr && !popup->popup->ended) {
            popup->popup->End(popup->popup->CancelResult());
        }
    }
    if (core.mainWindow != nullptr) {
        core.mainWindow->destroyed = true;
        core.mainWindow->shown = false;
    }
}

}  // namespace platform
