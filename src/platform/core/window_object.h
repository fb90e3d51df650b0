// The core's record of one window: the frame, a dialog, a message box or a dialog control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/types.h"

class TWindow;
namespace platform {
class Popup;
}

struct WindowObject {
    enum class Kind { Plain, Frame, Dialog, MessageBox, Control };

    TWindow* window = nullptr;  // null for message boxes
    Kind kind = Kind::Plain;
    HWND parent = nullptr;
    // Frames: the client area. Popups: the whole window, frame and caption included.
    platform::Surface surface;
    TRect rect;    // window rectangle, screen coordinates
    TRect client;  // client rectangle, screen coordinates
    std::string caption;
    bool shown = false;
    bool minimised = false;
    bool destroyed = false;
    bool paintPending = false;
    bool erasePending = false;
    // Control objects made with this window as parent, in construction order.
    std::vector<TWindow*> children;
    // Dialogs and message boxes: what they show and how they take input.
    platform::Popup* popup = nullptr;
    // Controls: the state set before their dialog runs (the dialog's item holds it while it runs).
    std::string text;
    UINT check = 0;
};
