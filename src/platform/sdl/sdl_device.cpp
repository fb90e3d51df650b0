// The SDL device: one window showing the client view, scaled with its aspect kept when the window
// is not exactly the client size; SDL input becomes the original's mouse and key messages. An idle
// loop's yield is one wait on the display connection, so that input ends it early.
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_audio.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/core/core_state.h"
#include "platform/framework/keyboard_map.h"
#include "platform/presentation/presentation.h"
#include "platform/sdl/audio_libraries.h"
#include "platform/sdl/compose_table.h"
#include "platform/sdl/device_clock.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/place_window.h"
#include "platform/sdl/ttf_rasteriser.h"
#include "platform/sdl/view_presenter.h"
#include "platform/text/code_page.h"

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
    GlyphRasteriser& Glyphs() override { return TtfRasteriser(); }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    uint32_t ReadClock() override { return sdl::ClockMs(); }

    bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) override {
        switch (mode) {
            case WaitMode::Poll:
                // What is queued already; the waits and Pump fetch from the system, so that one
                // turn of an idle loop costs no call to the display server.
                return TakeQueued(event);
            case WaitMode::Yield:
            case WaitMode::Block:
            default:
                break;
        }
        // A wait that outlasts the audio device's quiet time lets it rest on the way, so that no
        // audio thread runs while nothing sounds.
        for (;;) {
            const uint32_t start = SDL_GetTicks();
            const uint32_t rest = sdl::MsUntilAudioRest(start);
            if (rest == UINT32_MAX || (mode == WaitMode::Yield && rest >= maxMs)) {
                return mode == WaitMode::Yield ? WaitAtMost(event, maxMs) : WaitForInput(event);
            }
            if (WaitAtMost(event, rest)) {
                return true;
            }
            sdl::RestAudioIfQuiet(SDL_GetTicks());
            if (mode == WaitMode::Yield) {
                const uint32_t spent = SDL_GetTicks() - start;
                maxMs = spent < maxMs ? maxMs - spent : 0;
            }
        }
    }

    void Present(const Surface& view, bool force, int top, int bottom) override {
        PresentRows(SurfaceRows(view), force, top, bottom);
    }

    void PresentRows(const ViewRows& view, bool force, int top, int bottom) override {
        if (!shown_) {
            presenter_.Invalidate();  // what is drawn before the window shows is sent whole
            return;
        }
        presenter_.Take(view, top, bottom);
        // At most once per display frame; a forced present (a held animation frame) goes at once.
        if (!force && presented_ && SDL_GetTicks() - lastPresent_ < frameMs_) {
            deferred_ = true;
            return;
        }
        SendNow();
    }

    void HoldFrame() override { SDL_Delay(frameMs_); }
    // A busy wait sleeps through to its deadline, waking only to send a frame held back for the
    // display's rate.
    void SleepUntil(uint32_t tick) override {
        for (;;) {
            FlushDeferred();
            const uint32_t untilFrame = UntilDeferredDue(SDL_GetTicks());
            const uint32_t left = tick - sdl::ClockMs();
            if (left == 0 || left >= 0x80000000u) {
                return;
            }
            if (untilFrame >= left) {
                sdl::SleepUntilMs(tick);
                return;
            }
            sdl::SleepForMs(std::max<uint32_t>(untilFrame, 1));
        }
    }
    void Pump() override {
        FlushDeferred();
        TakeSignal();
        // The idle loop watches the connection between its idle calls; a busy handler, which
        // does not come back to the loop, fetches once a frame.
        if (connectionUsed_ || SDL_GetTicks() - lastWatch_ >= frameMs_) {
            Fetch();
        }
    }

    void SetTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_, Cp1252ToTitleUtf8(title).c_str());
        connectionUsed_ = true;
    }

    void SetIcon(const Surface& pixels) override {
        // The pixels stay ours: SDL copies them into the window's icon property.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(pixels.pixels.data()), pixels.width, pixels.height, 32,
            pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window_, icon);
            connectionUsed_ = true;
            SDL_FreeSurface(icon);
        }
    }

    void ShowMainWindow(bool minimised) override {
        Show(minimised);
        if (minimised) {
            SDL_MinimizeWindow(window_);
        }
    }

    void ShowDesktop() override { Show(false); }

  private:
    // An ending signal that arrived becomes the close it stands for.
    void TakeSignal() {
        if (sdl::TakeEndSignal()) {
            NoteCloseArrived();
            Push(DeviceEvent::Close);
        }
    }

    // A queued event: one converted already, else one SDL holds.
    bool TakeQueued(DeviceEvent& event) {
        TakeSignal();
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
        int stillReady = 0;  // fetches in a row after which the connection still read ready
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
                // SDL's own wait may sleep through a signal: it is kept short.
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, std::clamp(wait, 1, kSignalCheckMs)) != 0) {
                    lastFetch_ = lastWatch_ = SDL_GetTicks();
                    Convert(e);
                }
                continue;
            }
            // The display and the ending signals' pipe: either ends the wait.
            pollfd watched[2] = {{displayFd_, POLLIN, 0}, {sdl::EndSignalFd(), POLLIN, 0}};
            int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, wait);
            lastWatch_ = SDL_GetTicks();
            if (ready == 0 && wait >= static_cast<int>(maxMs - spent)) {
                return false;  // the whole wait passed without a word from the display
            }
            if (ready > 0 && (watched[1].revents & POLLIN) != 0) {
                continue;  // a signal: taken with the queue
            }
            if (ready > 0) {
                Fetch();
                // What the display sends that is no event (a property the window manager or SDL
                // itself changed on the window) has been read by the fetch: the wait goes on on
                // the connection. A connection that still reads ready after a few fetches in a
                // row (broken, or holding what the client library leaves unread) would turn it
                // into a spin: SDL's own wait takes the rest of it then, still ended by input (a
                // plain sleep would leave a long wait deaf).
                if (ConnectionQuiet(watched[0].revents)) {
                    stillReady = 0;
                } else {
                    fdUsable = ++stillReady < kStillReadyLimit;
                }
            }
        }
    }

    // After a fetch: whether a wait on the display connection would sleep, i.e. the connection is
    // sound and has nothing more to read. Events the fetch queued end the wait at the next turn.
    bool ConnectionQuiet(short revents) const {
        if ((revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return false;
        }
        pollfd again{displayFd_, POLLIN, 0};
        return poll(&again, 1, 0) == 0;
    }

    // A modal loop's wait: until there is input or an ending signal, waking only to show a
    // deferred frame, and now and then for events that other threads gave SDL.
    bool WaitForInput(DeviceEvent& event) {
        for (;;) {
            if (WaitAtMost(event, kBlockSliceMs)) {
                return true;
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
        startupExpose_.Presented(lastPresent_);
        connectionUsed_ = true;
    }

    // The first showing asks the window manager for a maximised window (the client view is scaled
    // to what it gives), unless the window is to open minimised.
    void Show(bool minimised) {
        if (!shown_) {
            shown_ = true;
            if (!minimised) {
                SDL_MaximizeWindow(window_);
            }
            startupExpose_.Shown();
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            SDL_StartTextInput();
            connectionUsed_ = true;
            PresentViewAgain();
        }
    }

    // Between the window and a borderless full screen, as the rules ask.
    void SwitchFullscreen() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        const presentation::ScreenRequest request = fullscreen_.Switch(
            (flags & SDL_WINDOW_FULLSCREEN) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0);
        SDL_SetWindowFullscreen(window_, request.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (request.maximise) {
            SDL_MaximizeWindow(window_);
        }
        presenter_.Invalidate();
        PresentViewAgain();
        connectionUsed_ = true;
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
                NoteCloseArrived();
                Push(DeviceEvent::Close);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        NoteCloseArrived();
                        Push(DeviceEvent::Close);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        presenter_.Invalidate();  // the window lost what it showed
                        if (startupExpose_.Covers(SDL_GetTicks())) {
                            PresentViewAgain();  // shown again as the first paint left it
                        } else {
                            Push(DeviceEvent::Expose);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Push(DeviceEvent::Restore);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        presenter_.Invalidate();
                        PresentViewAgain();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                PushMouse(DeviceEvent::MouseMove, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                startupExpose_.Input();
                if (e.button.button == SDL_BUTTON_LEFT) {
                    PushMouse(presentation::IsDoubleClick(e.button.clicks)
                                  ? DeviceEvent::LeftDoubleClick
                                  : DeviceEvent::LeftDown,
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
                bool down = e.type == SDL_KEYDOWN;
                if (down) {
                    startupExpose_.Input();
                }
                presentation::KeyFact fact;
                fact.virtualKey = VirtualKeyForSdlKey(e.key.keysym.sym, e.key.keysym.scancode);
                fact.down = down;
                fact.repeat = e.key.repeat != 0;
                fact.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                fact.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                fact.physicalKey = e.key.keysym.scancode;
                const presentation::KeyDecision decision = keys_.Take(fact);
                if (decision.switchFullscreen) {
                    SwitchFullscreen();
                }
                if (decision.close) {
                    NoteCloseArrived();
                    Push(DeviceEvent::Close);
                }
                if (decision.deliver) {
                    Push(down ? DeviceEvent::KeyDown : DeviceEvent::KeyUp, 0, 0,
                         decision.virtualKey);
                }
                if (decision.character >= 0) {
                    Push(DeviceEvent::Char, 0, 0, static_cast<UINT>(decision.character));
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (!keys_.TakesText()) {
                    break;
                }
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
    presentation::KeyRules keys_;
    presentation::FullscreenSwitch fullscreen_;
    int displayFd_ = -1;
    uint32_t frameMs_ = 16;  // one frame of the display
    static constexpr uint32_t kFetchFallbackMs = 100;
    static constexpr int kSignalCheckMs = 100;
    static constexpr uint32_t kBlockSliceMs = 250;
    static constexpr int kStillReadyLimit = 3;
    presentation::StartupExposeFilter startupExpose_;
    uint32_t lastFetch_ = 0;
    uint32_t lastWatch_ = 0;  // the last fetch, or wait on the connection
    uint32_t lastPresent_ = 0;
    bool presented_ = false;
    bool deferred_ = false;        // a view taken that waits for the next display frame
    bool connectionUsed_ = false;  // we talked to the display server since the last fetch
};

SDL_Window* theWindow = nullptr;
constexpr int kDisplayOpenAttempts = 5;
constexpr uint32_t kDisplayRetryMs = 300;
// The desktop entry's name (dist/org.kelvane.Kelvane.desktop), which the window's class matches.
constexpr char kDesktopId[] = "org.kelvane.Kelvane";

}  // namespace

SDL_Window* SdlWindow() {
    return theWindow;
}

namespace {

// SDL's drivers that put nothing on any screen. SDL falls back to them when no display can be
// reached, and the game would then wait for ever in a dialog no one sees.
bool ShowsNothing(const char* driver) {
    static const char* const invisible[] = {"offscreen", "dummy", "evdev"};
    for (const char* name : invisible) {
        if (driver != nullptr && SDL_strcasecmp(driver, name) == 0)
            return true;
    }
    return false;
}

// Whether SDL_VIDEODRIVER names the driver (it may list several, separated by commas).
bool AskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked == nullptr || driver == nullptr)
        return false;
    std::string list = asked;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool StartSdlDevice() {
    // The window surface goes to the X server through shared memory, changed rows only; a GPU
    // texture would redraw the whole window for every change (and without a GPU, as on a virtual
    // X server, rasterise it in software on every core). SDL_FRAMEBUFFER_ACCELERATION overrides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The ending signals are ours (end_signals.cpp): they reach every screen, dialogs included.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's class is the desktop entry's name, so that docks and task bars match the
    // running game to its menu entry and icon. SDL reads these from the environment when the
    // video starts; a value the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
    // Keys and the keyboard layout are the same with either table (compose_table.h).
    if (const char* table =
            sdl::ComposeTableToUse(std::getenv("XCOMPOSEFILE"), std::getenv("HOME"))) {
        setenv("XCOMPOSEFILE", table, 1);
    }
    sdl::InstallEndSignals();
    // A display server that is busy may refuse a connection for a moment, and SDL then falls
    // back to an invisible driver: the open is tried a few times before the game gives up.
    bool opened = false;
    std::string invisible;  // the invisible driver SDL offered instead of a display
    for (int attempt = 0; attempt < kDisplayOpenAttempts && !opened; ++attempt) {
        if (attempt > 0) {
            SDL_Delay(kDisplayRetryMs);
        }
        opened = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
        const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
        if (opened && ShowsNothing(driver) && !AskedFor(driver)) {
            invisible = driver;
            SDL_Quit();
            opened = false;
        } else if (!opened) {
            invisible.clear();
        }
    }
    if (!opened && !invisible.empty()) {
        std::fprintf(stderr,
                     "kelvane: no display to show the game on (is DISPLAY or WAYLAND_DISPLAY set "
                     "and the display server running?). SDL offered only its invisible \"%s\" "
                     "driver; set SDL_VIDEODRIVER=%s to run without a display.\n",
                     invisible.c_str(), invisible.c_str());
        return false;
    }
    if (!opened) {
        std::fprintf(stderr, "kelvane: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    sdl::WatchDisplayConnection();
    // The sound libraries open while the window is made and the game sets up, so that the first
    // song and sound find them ready. Not sooner: beside the display's opening, whose steps share
    // the heap and the loader with it, both take longer.
    sdl::OpenAudioLibrariesInBackground();
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          461, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::fprintf(stderr, "kelvane: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    int width = 640;
    int height = 480;
    sdl::PlaceWindow(window, width, height);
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
    sdl::RemoveEndSignals();
    theWindow = nullptr;
    SDL_Quit();
}

}  // namespace platform
