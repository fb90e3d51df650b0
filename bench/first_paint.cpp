// Starts the game and reports how long it takes until its first screen is on the X display: the
// time from the start of the process to the first look at the screen that shows a picture (three
// or more colours on a grid over the desktop, which starts black). Run it on an X server whose
// root window is black (Xvfb -br). Leaves the game running and prints its process id.
//
//   first_paint FOLDER PROGRAM
//     prints "first_paint_ms N" and "pid N"; exits 1 when nothing is shown within 10 seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_paint FOLDER PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The game's output must not hold the pipe of whoever reads ours.
        const int quiet = open("/dev/null", O_WRONLY);
        if (chdir(argv[1]) != 0 || quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0) {
            _exit(127);
        }
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        XImage* image =
            XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        std::set<unsigned long> colours;
        if (image != nullptr) {
            for (int y = 8; y < attributes.height; y += 16) {
                for (int x = 8; x < attributes.width; x += 16) {
                    colours.insert(XGetPixel(image, x, y));
                }
            }
            XDestroyImage(image);
        }
        if (colours.size() >= 3) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::printf("first_paint_ms %.0f\npid %d\n", ms, static_cast<int>(child));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("pid %d\n", static_cast<int>(child));
    return 1;
}
