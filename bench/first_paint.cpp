// Starts the game and reports how long it takes until its first screen is on the X display: the
// time from the start of the process to the first look at the screen that shows a picture (three
// or more colours on a grid over the desktop, which starts black). Run it on an X server whose
// root window is black (Xvfb -br). Leaves the game running and prints its process id.
// The screen is read through shared memory where the server offers it: a look then takes the
// server a fraction of a millisecond, where a picture sent through the connection took it several
// (3 MB at 1024x768), which both delayed the program's own requests and kept the look from seeing
// a frame until long after it was shown.
//
//   first_paint FOLDER PROGRAM
//     prints "first_paint_ms N" and "pid N"; exits 1 when nothing is shown within 10 seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace {

// The root window's picture, read again by each Look: through a shared memory segment when the
// server can fill one, else sent through the connection.
class RootPicture {
  public:
    RootPicture(Display* display, Window root, const XWindowAttributes& attributes)
        : display_(display), root_(root), width_(attributes.width), height_(attributes.height) {
        if (!XShmQueryExtension(display)) {
            return;
        }
        image_ = XShmCreateImage(
            display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
            &segment_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        if (image_ == nullptr) {
            return;
        }
        segment_.shmid = shmget(
            IPC_PRIVATE,
            static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(image_->height),
            IPC_CREAT | 0600);
        void* memory = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : nullptr;
        if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
            XDestroyImage(image_);
            image_ = nullptr;
            return;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        XShmAttach(display, &segment_);
        XSync(display, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    }

    // The number of colours on a 16-pixel grid, counted up to 3.
    size_t Colours() {
        XImage* image = image_;
        if (image_ != nullptr) {
            if (!XShmGetImage(display_, root_, image_, 0, 0, AllPlanes)) {
                return 0;
            }
        } else {
            image = XGetImage(display_, root_, 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
            if (image == nullptr) {
                return 0;
            }
        }
        std::set<unsigned long> colours;
        for (int y = 8; y < height_ && colours.size() < 3; y += 16) {
            for (int x = 8; x < width_; x += 16) {
                colours.insert(XGetPixel(image, x, y));
            }
        }
        if (image != image_) {
            XDestroyImage(image);
        }
        return colours.size();
    }

  private:
    Display* display_;
    Window root_;
    int width_;
    int height_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
};

}  // namespace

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

    RootPicture screen(display, root, attributes);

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
        if (screen.Colours() >= 3) {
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
