// Dialogs and message boxes: popups drawn by the core over the client, each with its own modal
// loop.
#pragma once

#include "platform/core/window_object.h"

namespace platform {

// An input message for a popup; positions in screen coordinates.
struct PopupInput {
    UINT message =
        0;  // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_KEYDOWN, ...
    int x = 0;
    int y = 0;
    UINT key = 0;
    bool shift = false;
};

class Popup {
  public:
    virtual ~Popup() = default;
    // Draws the whole popup into its window's surface.
    virtual void Render() = 0;
    virtual void HandleInput(const PopupInput& input) = 0;
    // The answer a popup gives when the run is ended under it.
    virtual int CancelResult() const = 0;

    void End(int value) {
        ended = true;
        result = value;
    }

    WindowObject* window = nullptr;
    bool ended = false;
    int result = 0;
};

// Runs a modal loop until the popup ends; the popup is shown on top for its duration.
int RunModal(WindowObject* popup);
// The message loop of the main window (see TApplication::Run).
void RunMainLoop();
// Asks for one later Paint of a frame's whole client area (erase: fill it white first).
void RequestPaint(WindowObject* window, bool erase);

}  // namespace platform
