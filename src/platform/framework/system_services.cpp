// The clock, the screen metrics, repaint requests, frame holds and the core glue the drawing and
// sound parts call (window surfaces, staying responsive in busy waits).
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"
#include "platform/framework/framework.h"

namespace platform {

namespace {
// Presents at most once per display frame from inside busy handlers.
constexpr uint32_t kDisplayFrameMs = 16;
}  // namespace

Surface* WindowSurface(HWND window) {
    if (!IsKnownWindow(window) || window->kind == WindowObject::Kind::Control) {
        return nullptr;
    }
    return &window->surface;
}

void ViewChanged() {
    Core().viewDirty = true;
}

void SurfaceChanged(HWND window, int top, int bottom) {
    if (!IsKnownWindow(window)) {
        return;
    }
    // Where the surface lies in the client view: a frame's client area, a popup's whole window.
    const int offset =
        (window->kind == WindowObject::Kind::Frame ? window->client.top : window->rect.top) -
        kClientTop;
    top = std::max(top + offset, 0);
    bottom = std::min(bottom + offset, MaximisedClientHeight());
    if (top >= bottom) {
        return;
    }
    CoreState& core = Core();
    if (core.drawnTop >= core.drawnBottom) {
        core.drawnTop = top;
        core.drawnBottom = bottom;
    } else {
        core.drawnTop = std::min(core.drawnTop, top);
        core.drawnBottom = std::max(core.drawnBottom, bottom);
    }
}

void KeepResponsive() {
    Device& device = CurrentDevice();
    if (!device.PresentsLive()) {
        return;
    }
    // The device clock, read without going through GetTickCount (which calls us).
    uint32_t now = device.ReadClock();
    CoreState& core = Core();
    if (core.responsiveStarted && now - core.lastResponsiveTick < kDisplayFrameMs) {
        return;
    }
    core.responsiveStarted = true;
    core.lastResponsiveTick = now;
    PresentView(false);
    device.Pump();
}

void NoteCloseArrived() {
    Core().closeArrived = true;
}

bool CloseUnderWay() {
    return Core().closeArrived || Core().closed;
}

void RequestPaint(WindowObject* window, bool erase) {
    window->paintPending = true;
    window->erasePending = window->erasePending || erase;
}

}  // namespace platform

using platform::Core;

DWORD GetTickCount() {
    DWORD now = platform::CurrentDevice().ReadClock();
    platform::KeepResponsive();
    return now;
}

void SleepUntilTick(DWORD tick) {
    platform::Device& device = platform::CurrentDevice();
    DWORD wake = tick;
    const platform::CoreState& core = Core();
    if (device.PresentsLive() && core.responsiveStarted) {
        const DWORD frameDue = core.lastResponsiveTick + platform::kDisplayFrameMs;
        if (static_cast<int32_t>(frameDue - tick) < 0) {
            wake = frameDue;
        }
    }
    device.SleepUntil(wake);
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return platform::ScreenWidth();
        case SM_CYSCREEN:
            return platform::ScreenHeight();
        case SM_CYFULLSCREEN:
            return platform::ScreenHeight() - 20;
        default:
            return 0;
    }
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    (void)rect;  // the whole client area is always repainted
    if (!platform::IsKnownWindow(window) || window->destroyed) {
        return FALSE;
    }
    if (window->popup != nullptr) {
        window->popup->Render();
        Core().viewDirty = true;
        return TRUE;
    }
    platform::RequestPaint(window, erase != FALSE);
    return TRUE;
}

void PresentFrame(bool hold) {
    platform::PresentView(true);
    if (hold && !platform::CloseUnderWay()) {  // the program is ending: no pause for show
        platform::Records().FrameHeld();
        platform::CurrentDevice().HoldFrame();
    }
}
