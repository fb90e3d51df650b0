/*
 * Asks the X server directly about a window that SDL made: its place, frame, state, hints and
 * pixels. The SDL window is first turned into its X id, and the reading functions then share one
 * connection, opened at first use and kept. The two functions that act on a window take the bare
 * id instead and open and close a connection within the call, so they share nothing with the
 * readers. Failure shows in the return value, as false, an id of 0 or an empty vector.
 */
#include "x_window_facts.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// The static is set once, so a failed open is kept as well: callers then get null each time and
// must test for it.
Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

::Window XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn which layout the caller was built with, so it
    // must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

// Reads at most 64 items of 32 bits. A property that is absent or of another type yields an empty
// vector, so callers look at the size or just loop.
std::vector<long> Property(Display* display, ::Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type,
                           &actual, &format, &items, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands over items of format 32 as an array of long, even where a long has 64 bits,
        // so the data must not be read as 32-bit integers.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + items);
    }
    // The data is released here and not in the branch above, so that a property of another format
    // is freed too.
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

}  // namespace

unsigned long XWindowId(SDL_Window* window) {
    return XWindowOf(window);
}

bool ReadWindowFacts(SDL_Window* window, XWindowFacts& facts) {
    Display* display = Connection();
    ::Window xwindow = XWindowOf(window);
    if (display == nullptr || xwindow == 0) {
        return false;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0) {
        return false;
    }
    ::Window child = 0;
    int x = 0, y = 0;
    // The corner is translated to the root window because the position among the attributes is
    // relative to the parent, which may be a window manager's frame.
    XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    facts.x = x;
    facts.y = y;
    facts.width = attributes.width;
    facts.height = attributes.height;
    facts.desktopWidth = DisplayWidth(display, DefaultScreen(display));
    facts.desktopHeight = DisplayHeight(display, DefaultScreen(display));
    std::vector<long> frame = Property(display, xwindow, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (frame.size() == 4) {
        facts.frameLeft = static_cast<int>(frame[0]);
        facts.frameRight = static_cast<int>(frame[1]);
        facts.frameTop = static_cast<int>(frame[2]);
        facts.frameBottom = static_cast<int>(frame[3]);
    }
    bool vertical = false, horizontal = false;
    facts.fullscreen = false;
    for (long atom : Property(display, xwindow, "_NET_WM_STATE", XA_ATOM)) {
        char* name = XGetAtomName(display, static_cast<Atom>(atom));
        if (name != nullptr) {
            vertical = vertical || std::strcmp(name, "_NET_WM_STATE_MAXIMIZED_VERT") == 0;
            horizontal = horizontal || std::strcmp(name, "_NET_WM_STATE_MAXIMIZED_HORZ") == 0;
            facts.fullscreen =
                facts.fullscreen || std::strcmp(name, "_NET_WM_STATE_FULLSCREEN") == 0;
            XFree(name);
        }
    }
    // The two directions are separate atoms and may come in either order. A window stretched only
    // vertically does not count as maximised.
    facts.maximised = vertical && horizontal;
    XClassHint hint{};
    facts.className.clear();
    facts.classClass.clear();
    if (XGetClassHint(display, xwindow, &hint) != 0) {
        facts.className = hint.res_name != nullptr ? hint.res_name : "";
        facts.classClass = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XSizeHints sizes{};
    long supplied = 0;
    facts.minimumWidth = facts.minimumHeight = 0;
    // The minimum fields mean something only when PMinSize is set; otherwise the zeros stored
    // above stand.
    if (XGetWMNormalHints(display, xwindow, &sizes, &supplied) != 0 && (sizes.flags & PMinSize)) {
        facts.minimumWidth = sizes.min_width;
        facts.minimumHeight = sizes.min_height;
    }
    return true;
}

std::vector<uint32_t> GrabWindow(SDL_Window* window, int& width, int& height) {
    std::vector<uint32_t> pixels;
    Display* display = Connection();
    ::Window xwindow = XWindowOf(window);
    XWindowAttributes attributes;
    if (display == nullptr || xwindow == 0 ||
        XGetWindowAttributes(display, xwindow, &attributes) == 0) {
        return pixels;
    }
    width = attributes.width;
    height = attributes.height;
    // While the window manager moves the window (into or out of full screen) it may stand partly
    // off the screen for a moment, and the server refuses the read: the step then tries again.
    XSync(display, False);
    // It is static because a lambda without captures, the only kind that converts to a plain
    // function pointer, can't reach a local. A static keeps its value between calls, hence the
    // reset that follows.
    static bool refused = false;
    refused = false;
    // Xlib's default handler ends the process on such an error. The sync before this point
    // delivers errors of earlier requests to the previous handler, and the sync after the read
    // brings in what is outstanding before that handler returns.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        refused = true;
        return 0;
    });
    XImage* image = XGetImage(display, xwindow, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr || refused) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return pixels;
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFul);
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool ChangeWindowNote(unsigned long xwindow) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // Xlib takes data of format 32 as longs, so this is a long although 32 bits are sent.
    long note = 1;
    XChangeProperty(display, xwindow, XInternAtom(display, "_KELVANE_TEST_NOTE", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&note), 1);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool AskWindowToClose(unsigned long xwindow) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = xwindow;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window. A
    // true result means that the request could be sent, not that the window has closed.
    const bool sent = XSendEvent(display, xwindow, False, NoEventMask, &close) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}
