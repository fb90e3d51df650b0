// The SDL device: one window showing the client view, scaled with its aspect kept when the window
// is not exactly the client size; SDL input becomes the original's mouse and key messages. An idle
// loop's yield is one wait on the display connection, so that input ends it early.
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_audio.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/core/core_state.h"
#include "platform/framework/keyboard_map.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/view_presenter.h"

namespace platform {

namespace {

class SdlDevice : public Device {
  public:
    SdlDevice(SDL_Window* window, int width, int height)
        : window_(window), presenter_(window), width_(width), height_(height) {
        displayFd_ = sdl::DisplayConnection(window);
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) {
            frameMs_ = static_cast<uint32_t>(1000 / mode.refresh_rate);
        }
    }
    ~SdlDevice() override { SDL_DestroyWindow(window_); }

    bool PresentsLive() const override { return true; }
    AudioOutput& Audio() override { return sdl::SdlAudio(); }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    uint32_t ReadClock() override { return SDL_GetTicks(); }

    bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) override {
        switch (mode) {
            case WaitMode::Poll:
                // What is queued already; the waits and Pump fetch from the system, so that one
                // turn of an idle loop costs no call to the display server.
                return TakeQueued(event);
            case WaitMode::Yield:
                return WaitAtMost(event, maxMs);
            case WaitMode::Block:
            default:
                return WaitForInput(event);
        }
    }

    void Present(const Surface& view, bool force) override {
        if (!shown_) {
            return;
        }
        presenter_.Take(view);
        // At most once per display frame; a forced present (a held animation frame) goes at once.
        if (!force && presented_ && SDL_GetTicks() - lastPresent_ < frameMs_) {
            deferred_ = true;
            return;
        }
        SendNow();
    }

    void HoldFrame() override { SDL_Delay(frameMs_); }
    void Pump() override {
        FlushDeferred();
        // The idle loop watches the connection between its idle calls; a busy handler, which
        // does not come back to the loop, fetches once a frame.
        if (connectionUsed_ || SDL_GetTicks() - lastWatch_ >= frameMs_) {
            Fetch();
        }
    }

    void SetTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_, Cp1252ToUtf8(title).c_str());
        connectionUsed_ = true;
    }

    void SetIcon(const unsigned char* data, std::size_t size) override {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        SDL_Surface* icon = rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
        if (icon != nullptr) {
            SDL_SetWindowIcon(window_, icon);
            connectionUsed_ = true;
            SDL_FreeSurface(icon);
        }
    }

    void ShowMainWindow(bool minimised) override {
        Show();
        if (minimised) {
            SDL_MinimizeWindow(window_);
        }
    }

    void ShowDesktop() override { Show(); }

  private:
    // A queued event: one converted already, else one SDL holds.
    bool TakeQueued(DeviceEvent& event) {
        for (;;) {
            if (!pending_.empty()) {
                event = pending_.front();
                pending_.pop_front();
                return true;
            }
            SDL_Event e;
            if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
                return false;
            }
            Convert(e);
        }
    }

    // Moves what the display server sent into SDL's queue.
    void Fetch() {
        connectionUsed_ = false;
        lastFetch_ = lastWatch_ = SDL_GetTicks();
        SDL_PumpEvents();
    }

    // The idle loop's yield: one sleep of at most maxMs that input ends early. With the display
    // connection at hand the sleep is a wait on it; otherwise SDL waits.
    bool WaitAtMost(DeviceEvent& event, uint32_t maxMs) {
        const uint32_t start = SDL_GetTicks();
        bool fdUsable = displayFd_ >= 0;
        for (;;) {
            if (TakeQueued(event)) {
                return true;
            }
            FlushDeferred();
            const uint32_t now = SDL_GetTicks();
            if (connectionUsed_ || now - lastFetch_ >= kFetchFallbackMs) {
                // Events read from the connection while we asked the server something (sending
                // a picture, a title) wait in the client library, where the connection no
                // longer shows them. The fallback catches any other such request.
                Fetch();
                if (TakeQueued(event)) {
                    return true;
                }
            }
            const uint32_t spent = now - start;
            if (spent >= maxMs) {
                return false;
            }
            const int wait = static_cast<int>(std::min(maxMs - spent, UntilDeferredDue(now)));
            if (!fdUsable) {
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, std::max(wait, 1)) != 0) {
                    lastFetch_ = lastWatch_ = SDL_GetTicks();
                    Convert(e);
                }
                continue;
            }
            pollfd connection{displayFd_, POLLIN, 0};
            int ready = poll(&connection, 1, wait);
            lastWatch_ = SDL_GetTicks();
            if (ready == 0 && wait >= static_cast<int>(maxMs - spent)) {
                return false;  // the whole wait passed without a word from the display
            }
            if (ready > 0) {
                Fetch();
                // Something that was no event (or a broken connection) must not turn the wait
                // into a spin: the rest of this wait is a plain sleep.
                fdUsable =
                    SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
                if (!fdUsable) {
                    SDL_Delay(static_cast<Uint32>(std::max(0, wait - 1)));
                }
            }
        }
    }

    // A modal loop's wait: until there is input, waking only to show a deferred frame.
    bool WaitForInput(DeviceEvent& event) {
        for (;;) {
            if (TakeQueued(event)) {
                return true;
            }
            FlushDeferred();
            SDL_Event e;
            int got = deferred_
                          ? SDL_WaitEventTimeout(&e, static_cast<int>(std::max<uint32_t>(
                                                         1, UntilDeferredDue(SDL_GetTicks()))))
                          : SDL_WaitEvent(&e);
            lastFetch_ = lastWatch_ = SDL_GetTicks();
            if (got != 0) {
                Convert(e);
            } else if (!deferred_) {
                return false;  // SDL could not wait
            }
        }
    }

    uint32_t UntilDeferredDue(uint32_t now) const {
        if (!deferred_) {
            return UINT32_MAX;
        }
        uint32_t since = now - lastPresent_;
        return since >= frameMs_ ? 0 : frameMs_ - since;
    }

    void FlushDeferred() {
        if (deferred_ && UntilDeferredDue(SDL_GetTicks()) == 0) {
            SendNow();
        }
    }

    void SendNow() {
        deferred_ = false;
        if (!presenter_.Unsent()) {
            return;  // nothing changed: the display is not asked for anything
        }
        presented_ = true;
        lastPresent_ = SDL_GetTicks();
        presenter_.Send();
        connectionUsed_ = true;
    }

    void Show() {
        if (!shown_) {
            shown_ = true;
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            SDL_StartTextInput();
            connectionUsed_ = true;
            Core().viewDirty = true;
        }
    }

    // A mouse event at a window position.
    void PushMouse(DeviceEvent::Kind kind, int x, int y) {
        presenter_.MapPoint(x, y);
        Push(kind, x, y);
    }

    void Push(DeviceEvent::Kind kind, int x = 0, int y = 0, UINT key = 0) {
        DeviceEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.key = key;
        pending_.push_back(event);
    }

    void Convert(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                Push(DeviceEvent::Close);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        Push(DeviceEvent::Close);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        presenter_.Invalidate();  // the window lost what it showed
                        Push(DeviceEvent::Expose);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Push(DeviceEvent::Restore);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        presenter_.Invalidate();
                        Core().viewDirty = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                PushMouse(DeviceEvent::MouseMove, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The second press of a double click is a double-click message.
                    bool second = e.button.clicks >= 2 && e.button.clicks % 2 == 0;
                    PushMouse(second ? DeviceEvent::LeftDoubleClick : DeviceEvent::LeftDown,
                              e.button.x, e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    PushMouse(DeviceEvent::RightDown, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    PushMouse(DeviceEvent::LeftUp, e.button.x, e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    PushMouse(DeviceEvent::RightUp, e.button.x, e.button.y);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                UINT vk = VirtualKeyForSdlKey(e.key.keysym.sym, e.key.keysym.scancode);
                if (vk == 0) {
                    break;
                }
                bool down = e.type == SDL_KEYDOWN;
                Push(down ? DeviceEvent::KeyDown : DeviceEvent::KeyUp, 0, 0, vk);
                // Keys that type control characters; text input brings the printable ones.
                if (down && (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)) {
                    Push(DeviceEvent::Char, 0, 0,
                         static_cast<UINT>(CharacterForKey(vk, false, false)));
                }
                break;
            }
            case SDL_TEXTINPUT:
                for (unsigned char c : Utf8ToCp1252(e.text.text)) {
                    Push(DeviceEvent::Char, 0, 0, c);
                }
                break;
            default:
                break;
        }
    }

    SDL_Window* window_;
    sdl::ViewPresenter presenter_;
    int width_;
    int height_;
    bool shown_ = false;
    std::deque<DeviceEvent> pending_;
    int displayFd_ = -1;
    uint32_t frameMs_ = 16;  // one frame of the display
    static constexpr uint32_t kFetchFallbackMs = 100;
    uint32_t lastFetch_ = 0;
    uint32_t lastWatch_ = 0;  // the last fetch, or wait on the connection
    uint32_t lastPresent_ = 0;
    bool presented_ = false;
    bool deferred_ = false;        // a view taken that waits for the next display frame
    bool connectionUsed_ = false;  // we talked to the display server since the last fetch
};

SDL_Window* theWindow = nullptr;

}  // namespace

SDL_Window* SdlWindow() {
    return theWindow;
}

bool StartSdlDevice() {
    // The window surface goes to the X server through shared memory, changed rows only; a GPU
    // texture would redraw the whole window for every change (and without a GPU, as on a virtual
    // X server, rasterise it in software on every core). SDL_FRAMEBUFFER_ACCELERATION overrides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kelvane: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            usable.w = desktop.w;
            usable.h = desktop.h;
        }
    }
    int width = 640;
    int height = 480;
    ChooseScreenMode(usable.w, usable.h, width, height);
    int clientHeight = height - 20 + 1;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          clientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::fprintf(stderr, "kelvane: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    if (SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "kelvane: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    ResetCore();
    InstallDevice(new SdlDevice(window, width, height));
    theWindow = window;
    return true;
}

void StopSdlDevice() {
    InstallDevice(nullptr);
    theWindow = nullptr;
    SDL_Quit();
}

}  // namespace platform
