// What the X server and the window manager say about the real window, read on a connection of
// the test's own (kept apart: the X headers define names the framework uses).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct XWindowFacts {
    int x = 0, y = 0;  // the client's corner on the desktop
    int width = 0, height = 0;
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;  // _NET_FRAME_EXTENTS
    bool maximised = false;                                            // both ways
    bool fullscreen = false;
    int desktopWidth = 0, desktopHeight = 0;
    std::string className, classClass;        // WM_CLASS: the instance's name and the class
    int minimumWidth = 0, minimumHeight = 0;  // WM_NORMAL_HINTS' least size; 0 when not given
};

// The X window's id (0 when it is not on X).
unsigned long XWindowId(SDL_Window* window);

// False when the window cannot be read.
bool ReadWindowFacts(SDL_Window* window, XWindowFacts& facts);

// The window's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> GrabWindow(SDL_Window* window, int& width, int& height);

// Changes a property of the window, as a window manager does, on a connection of its own (so any
// thread may call it), and waits until the server has done it: the window's client is sent a
// message that is no input.
bool ChangeWindowNote(unsigned long xwindow);

// Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does, on a
// connection of its own (so any thread may call it).
bool AskWindowToClose(unsigned long xwindow);
