// Kept apart: the X headers that SDL_syswm.h brings define names (Expose, KeyPress, ...) that the
// rest of the device uses for its own.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

bool X11Window(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// Up to `count` 32-bit values of a window property of type CARDINAL or WINDOW; how many it held.
int ReadLongs(Display* display, ::Window window, Atom property, Atom type, long* values,
              int count) {
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int got = 0;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        const auto* longs = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < items && got < count; ++i) {
            values[got++] = longs[i];
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return got;
}

// Whether an EWMH window manager runs: the root names a check window that names itself.
bool WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    long child = 0;
    if (ReadLongs(display, DefaultRootWindow(display), check, XA_WINDOW, &child, 1) != 1 ||
        child == 0) {
        return false;
    }
    long self = 0;
    return ReadLongs(display, static_cast<::Window>(child), check, XA_WINDOW, &self, 1) == 1 &&
           self == child;
}

int DisplayLost(Display*) {
    static const char message[] =
        "kelvane: the connection to the display server was lost; the game ends.\n";
    // Only what is safe here: the program is in the middle of a display call.
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace
#endif

void WatchDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(DisplayLost);
#endif
}

int DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11Window(window, display, xwindow)) {
        return ConnectionNumber(display);
    }
#else
    (void)window;
#endif
    return -1;
}

bool AskFrameWidths(SDL_Window* window, int waitMs, FrameWidths& frame) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow) || !WindowManagerRuns(display)) {
        return false;
    }
    // The window manager writes the frame it would give the (not yet mapped) window into its
    // _NET_FRAME_EXTENTS when asked with _NET_REQUEST_FRAME_EXTENTS.
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xwindow;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        long values[4] = {0, 0, 0, 0};
        if (ReadLongs(display, xwindow, extents, XA_CARDINAL, values, 4) == 4) {
            frame.left = static_cast<int>(values[0]);
            frame.right = static_cast<int>(values[1]);
            frame.top = static_cast<int>(values[2]);
            frame.bottom = static_cast<int>(values[3]);
            return true;
        }
        if (SDL_GetTicks() - start >= static_cast<Uint32>(waitMs)) {
            return false;
        }
        SDL_Delay(5);
    }
#else
    (void)window;
    (void)waitMs;
    (void)frame;
    return false;
#endif
}

}  // namespace platform::sdl
