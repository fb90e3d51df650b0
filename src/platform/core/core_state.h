// The platform core's one state: windows, open popups, input and presentation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/core/window_object.h"

class TApplication;

namespace platform {

// The main window's client area starts below its caption bar, at this screen row.
inline constexpr int kClientTop = 19;

struct CoreState {
    std::vector<WindowObject*> windows;  // every live window
    std::vector<WindowObject*> popups;   // open modal popups, bottom to top
    WindowObject* mainWindow = nullptr;
    TApplication* application = nullptr;

    // Input state.
    bool shiftDown = false;
    bool controlDown = false;
    bool leftDown = false;
    bool rightDown = false;
    // Where the last key-down went (the top popup or the main window): its character and key-up
    // go there too, and are dropped when that place has changed meanwhile.
    WindowObject* keyTarget = nullptr;

    // A close request arrived (closeArrived) and was carried out (closed): every popup ended
    // with its cancel answer and the main window destroyed.
    bool closeArrived = false;
    bool closed = false;
    // The popup that took the last mouse press: the moves and the release go to it too.
    WindowObject* mouseTarget = nullptr;

    // A device ended the run (FailRun): every loop ends and Run returns -1.
    bool runFailed = false;

    // Presentation. viewDirty: anything in the client view may have changed since it was last
    // presented; otherwise only the rows drawnTop ... drawnBottom - 1 of it (none when equal).
    bool viewDirty = true;
    int drawnTop = 0;
    int drawnBottom = 0;
    size_t presentedPopups = 0;  // the popups open at the last present
    Surface screen;              // the composed emulated screen
    Surface view;                // what the real window shows: the client rows of the screen
    // When a busy handler last presented and let the system breathe (KeepResponsive), once it
    // has.
    bool responsiveStarted = false;
    uint32_t lastResponsiveTick = 0;
};

CoreState& Core();
// Forgets every window and popup (the objects themselves belong to their owners) and has the
// recorder forget what it recorded.
void ResetCore();
// The whole platform core as at program start, on the current device: ResetCore, then ResetSound
// (the sound channel, the memory blocks, the sequencer, the places searched for a sound font).
// Installing the headless device ends with it, and every test starts with it.
void ResetPlatform();
bool IsKnownWindow(HWND window);

// The screen size of the current device.
int ScreenWidth();
int ScreenHeight();
// The maximised frame's client size: the full-screen width, the full-screen height + 1.
int MaximisedClientWidth();
int MaximisedClientHeight();

// Composes the emulated screen (desktop, main window, popups) and the client view.
void ComposeScreen();
// The client view as ComposeScreen makes it, composed without the rest of the screen: the main
// window's own surface when that is all the view shows, else the view in `view`.
const Surface& ComposedView();
// Presents the client view if something changed (force: even when nothing did, and at once).
void PresentView(bool force);

// Ends the run: says why on stderr, ends every modal loop with its cancel answer and destroys the
// main window.
void FailRun(const std::string& reason);

}  // namespace platform
