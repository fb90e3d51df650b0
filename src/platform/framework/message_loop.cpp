// The message loop: device events become window messages, repaint requests become Paint calls,
// the main loop calls the idle hook, and modal popups run nested loops of their own.
#include <algorithm>
#include <optional>

#include "platform/core/core_state.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"
#include "platform/framework/framework.h"

namespace platform {

namespace {

bool MainAlive() {
    WindowObject* main = Core().mainWindow;
    return main != nullptr && !main->destroyed && !Core().runFailed;
}

UINT MessageFor(DeviceEvent::Kind kind) {
    switch (kind) {
        case DeviceEvent::MouseMove:
            return WM_MOUSEMOVE;
        case DeviceEvent::LeftDown:
            return WM_LBUTTONDOWN;
        case DeviceEvent::LeftUp:
            return WM_LBUTTONUP;
        case DeviceEvent::LeftDoubleClick:
            return WM_LBUTTONDBLCLK;
        case DeviceEvent::RightDown:
            return WM_RBUTTONDOWN;
        case DeviceEvent::RightUp:
            return WM_RBUTTONUP;
        case DeviceEvent::KeyDown:
            return WM_KEYDOWN;
        case DeviceEvent::KeyUp:
            return WM_KEYUP;
        case DeviceEvent::Char:
            return WM_CHAR;
        default:
            return 0;
    }
}

bool IsMouse(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP;
}

void TrackInputState(const DeviceEvent& event) {
    CoreState& core = Core();
    switch (event.kind) {
        case DeviceEvent::KeyDown:
        case DeviceEvent::KeyUp: {
            bool down = event.kind == DeviceEvent::KeyDown;
            if (event.key == VK_SHIFT) {
                core.shiftDown = down;
            } else if (event.key == VK_CONTROL) {
                core.controlDown = down;
            }
            break;
        }
        case DeviceEvent::LeftDown:
        case DeviceEvent::LeftDoubleClick:
            core.leftDown = true;
            break;
        case DeviceEvent::LeftUp:
            core.leftDown = false;
            break;
        case DeviceEvent::RightDown:
            core.rightDown = true;
            break;
        case DeviceEvent::RightUp:
            core.rightDown = false;
            break;
        default:
            break;
    }
}

void DispatchToWindow(TWindow* window, TMessage& message) {
    for (const TResponseTableEntry* entry = window->GetResponseTable();
         entry != nullptr && entry->message != 0; ++entry) {
        if (entry->message == message.message) {
            entry->dispatch(window, message);
            return;
        }
    }
}

// Takes a popup out of the picture and the input. The one on top is the active one: the popup
// that comes to the top again draws its caption active.
void TakeDown(WindowObject* popup) {
    CoreState& core = Core();
    auto& popups = core.popups;
    const bool wasTop = !popups.empty() && popups.back() == popup;
    popups.erase(std::remove(popups.begin(), popups.end(), popup), popups.end());
    popup->shown = false;
    if (core.mouseTarget == popup) {
        core.mouseTarget = nullptr;
    }
    if (wasTop && !popups.empty() && popups.back()->popup != nullptr) {
        popups.back()->popup->Render();
    }
    core.viewDirty = true;
}

// Ends a popup's part in the picture and the input as soon as it has its answer, even while a
// popup opened over it keeps its own modal loop running: what it covered shows again at once.
void TakeDownIfEnded(WindowObject* popup) {
    if (!IsKnownWindow(popup) || popup->popup == nullptr || !popup->popup->ended) {
        return;
    }
    TakeDown(popup);
}

// The system's close, from every screen: whatever dialogs and boxes are open end with their cancel
// answer, and the main window closes as it does when no popup is open. The handlers under the
// popups then run to their end (a won game is still recorded), and the loops end.
void CloseFromSystem() {
    CoreState& core = Core();
    core.closeArrived = true;
    WindowObject* main = core.mainWindow;
    bool mainAlive = main != nullptr && !main->destroyed;
    if (mainAlive && !main->window->CanClose()) {
        core.closeArrived = false;
        return;
    }
    core.closed = true;
    std::vector<WindowObject*> open = core.popups;
    for (WindowObject* popup : open) {
        if (popup->popup != nullptr && !popup->popup->ended) {
            popup->popup->End(popup->popup->CancelResult());
        }
        TakeDownIfEnded(popup);
    }
    if (mainAlive) {
        main->window->Destroy(0);
    }
}

// The popup a mouse event goes to: the one that took the press it belongs to, else the topmost
// under the pointer (a box left open under a dialog can still be answered), else the top one.
WindowObject* MouseTarget(const DeviceEvent& event, int screenX, int screenY) {
    CoreState& core = Core();
    bool press = event.kind == DeviceEvent::LeftDown || event.kind == DeviceEvent::RightDown ||
                 event.kind == DeviceEvent::LeftDoubleClick;
    if (!press && core.mouseTarget != nullptr) {
        return core.mouseTarget;
    }
    WindowObject* target = core.popups.back();
    for (auto it = core.popups.rbegin(); it != core.popups.rend(); ++it) {
        const TRect& r = (*it)->rect;
        if (screenX >= r.left && screenX < r.right && screenY >= r.top && screenY < r.bottom) {
            target = *it;
            break;
        }
    }
    if (press) {
        core.mouseTarget = target;
    }
    return target;
}

void Route(const DeviceEvent& event) {
    CoreState& core = Core();
    TrackInputState(event);
    WindowObject* main = core.mainWindow;
    switch (event.kind) {
        case DeviceEvent::Expose:
            if (main != nullptr && !main->destroyed) {
                RequestPaint(main, false);
            }
            core.viewDirty = true;
            return;
        case DeviceEvent::Restore:
            if (main != nullptr && main->minimised && !main->destroyed) {
                main->minimised = false;
                RequestPaint(main, true);
                core.viewDirty = true;
            }
            return;
        case DeviceEvent::Close:
            CloseFromSystem();
            return;
        default:
            break;
    }
    UINT message = MessageFor(event.kind);
    if (message == 0) {
        return;
    }
    WindowObject* current = core.popups.empty() ? main : core.popups.back();
    if (event.kind == DeviceEvent::KeyDown) {
        core.keyTarget = current;
    } else if (event.kind == DeviceEvent::Char || event.kind == DeviceEvent::KeyUp) {
        bool elsewhere = core.keyTarget != nullptr && core.keyTarget != current;
        if (event.kind == DeviceEvent::KeyUp) {
            core.keyTarget = nullptr;
        }
        if (elsewhere) {
            return;  // a box closed by this key, or opened by it, does not pass it on
        }
    }
    if (!core.popups.empty()) {
        PopupInput input;
        input.message = message;
        input.key = event.key;
        input.shift = core.shiftDown;
        input.x = event.x;
        input.y = event.screen ? event.y : event.y + kClientTop;
        WindowObject* target =
            IsMouse(message) ? MouseTarget(event, input.x, input.y) : core.popups.back();
        if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
            core.mouseTarget = nullptr;
        }
        target->popup->HandleInput(input);
        if (IsKnownWindow(target) && target->popup != nullptr) {
            if (target->popup->ended) {
                TakeDownIfEnded(target);
            } else {
                target->popup->Render();
            }
        }
        core.viewDirty = true;
        return;
    }
    if (!MainAlive() || !main->shown || main->minimised) {
        return;
    }
    TMessage m;
    m.message = message;
    if (IsMouse(message)) {
        int x = event.x - (event.screen ? main->client.left : 0);
        int y = event.screen ? event.y - main->client.top : event.y;
        m.point = TPoint(x, y);
        m.modKeys = (core.leftDown ? MK_LBUTTON : 0) | (core.rightDown ? MK_RBUTTON : 0) |
                    (core.shiftDown ? MK_SHIFT : 0) | (core.controlDown ? MK_CONTROL : 0);
    } else {
        m.key = event.key;
    }
    DispatchToWindow(main->window, m);
}

WindowObject* NextToPaint() {
    for (WindowObject* window : Core().windows) {
        if (window->paintPending && window->kind == WindowObject::Kind::Frame && window->shown &&
            !window->minimised && !window->destroyed) {
            return window;
        }
    }
    return nullptr;
}

void PaintWindow(WindowObject* window) {
    bool erase = window->erasePending;
    window->paintPending = false;
    window->erasePending = false;
    if (erase) {
        std::fill(window->surface.pixels.begin(), window->surface.pixels.end(), 0xFFFFFFu);
    }
    Core().viewDirty = true;
    if (window == Core().mainWindow) {
        platform::Records().MainPainted();
    }
    auto* frame = static_cast<TFrameWindow*>(window->window);
    HDC dc = GetDC(window);
    TDC paintDc(dc);
    TRect rect(0, 0, window->surface.width, window->surface.height);
    frame->Paint(paintDc, erase, rect);
    if (IsKnownWindow(window)) {
        ReleaseDC(window, dc);
    }
}

// Handles one thing that is ready: a repaint, else an input event. With a wait mode other than
// Poll, waits for an event when nothing is ready.
bool Step(WaitMode mode, uint32_t maxMs) {
    Device& device = CurrentDevice();
    // Repaints first: what the player sees is drawn before the next input is taken, and a script
    // of input finds the screen its first paint opens.
    if (WindowObject* window = NextToPaint()) {
        PaintWindow(window);
        return true;
    }
    DeviceEvent event;
    if (mode == WaitMode::Poll && device.NextEvent(event, WaitMode::Poll, 0)) {
        Route(event);
        return true;
    }
    PresentView(false);
    if (mode == WaitMode::Poll || Core().runFailed) {
        return false;
    }
    if (device.NextEvent(event, mode, maxMs)) {
        Route(event);
        return true;
    }
    return false;
}

// How the main loop waits when the queue is empty: for a message only, or for a message or the
// moment the window's idle work is next due, whichever comes first.
struct IdleWait {
    WaitMode mode = WaitMode::Block;
    uint32_t maxMs = 0;
};

IdleWait IdleWaitFor(TFrameWindow* frame, bool idleAgain) {
    // Between two idle calls of a window that names no later moment the processor is yielded for
    // at most this long.
    constexpr uint32_t kIdleYieldMs = 2;
    std::optional<uint32_t> due;
    if (idleAgain && frame != nullptr) {
        due = frame->NextIdleTick();
    }
    if (!due) {
        return {};
    }
    // Signed distance, so that a moment across the 2^32 wrap still lies ahead.
    int32_t ahead = static_cast<int32_t>(*due - GetTickCount());
    return {WaitMode::Yield, ahead > 0 ? static_cast<uint32_t>(ahead) : kIdleYieldMs};
}

}  // namespace

void RunMainLoop() {
    long idleCount = 0;
    while (MainAlive()) {
        auto* main = static_cast<TFrameWindow*>(Core().mainWindow->window);
        bool again = main != nullptr && main->IdleAction(idleCount++);
        if (main != nullptr) {
            platform::Records().IdleCalled();
        }
        bool handled = false;
        while (MainAlive() && Step(WaitMode::Poll, 0)) {
            handled = true;
        }
        if (!handled && MainAlive()) {
            IdleWait wait = IdleWaitFor(main, again);
            handled = Step(wait.mode, wait.maxMs);
            // What came with the event that ended the wait; a wait that ran out found nothing.
            while (handled && MainAlive() && Step(WaitMode::Poll, 0)) {
            }
        }
        if (handled) {
            idleCount = 0;
        }
    }
    PresentView(true);
}

int RunModal(WindowObject* popup) {
    CoreState& core = Core();
    if (core.runFailed || core.closed) {
        return popup->popup->CancelResult();
    }
    if (core.mainWindow == nullptr || !core.mainWindow->shown) {
        CurrentDevice().ShowDesktop();
    }
    popup->shown = true;
    WindowObject* below = core.popups.empty() ? nullptr : core.popups.back();
    core.popups.push_back(popup);
    if (below != nullptr && below->popup != nullptr) {
        below->popup->Render();  // its caption now shows it inactive
    }
    popup->popup->Render();
    core.viewDirty = true;
    while (!popup->popup->ended && !core.runFailed) {
        Step(WaitMode::Block, 0);
    }
    TakeDown(popup);
    PresentView(false);
    return popup->popup->ended ? popup->popup->result : popup->popup->CancelResult();
}

}  // namespace platform
