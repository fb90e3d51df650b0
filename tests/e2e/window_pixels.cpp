// Reads what a window of the X display shows, for the smoke run of the real program.
//   window_pixels WINDOW pixel X Y        prints the pixel at window point (X, Y) as RRGGBB
//   window_pixels WINDOW digest X Y W H   prints a digest of the W x H area at (X, Y)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

XImage* Grab(Display* display, Window window, int x, int y, int width, int height) {
    return XGetImage(display, window, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), AllPlanes, ZPixmap);
}

}  // namespace

int main(int argc, char** argv) {
    const bool pixel = argc == 5 && std::strcmp(argv[2], "pixel") == 0;
    const bool digest = argc == 7 && std::strcmp(argv[2], "digest") == 0;
    if (!pixel && !digest) {
        std::fprintf(stderr, "usage: window_pixels WINDOW pixel X Y | digest X Y W H\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_pixels: no X display\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    const int width = digest ? std::atoi(argv[5]) : 1;
    const int height = digest ? std::atoi(argv[6]) : 1;
    XImage* image = Grab(display, window, x, y, width, height);
    if (image == nullptr) {
        std::fprintf(stderr, "window_pixels: cannot read the window\n");
        XCloseDisplay(display);
        return 1;
    }
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long value = XGetPixel(image, column, row) & 0xFFFFFFul;
            if (pixel) {
                std::printf("%06lX\n", value);
            }
            for (int shift = 0; shift < 24; shift += 8) {
                hash = (hash ^ ((value >> shift) & 0xFF)) * 1099511628211ull;
            }
        }
    }
    if (digest) {
        std::printf("%016llX\n", static_cast<unsigned long long>(hash));
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
