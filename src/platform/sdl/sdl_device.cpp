// The SDL device: one window showing the client view, scaled with its aspect kept when the window
// is not exactly the client size; SDL input becomes the original's mouse and key messages.
#include "platform/sdl/sdl_device.h"

#include <cstdio>
#include <deque>

#include "platform/core/core_state.h"
#include "platform/core/keyboard_map.h"

namespace platform {

namespace {

class SdlDevice : public Device {
  public:
    SdlDevice(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
        : window_(window), renderer_(renderer), width_(width), height_(height) {}
    ~SdlDevice() override {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }

    bool Headless() const override { return false; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    uint32_t ReadClock() override { return SDL_GetTicks(); }

    bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) override {
        uint32_t deadline = SDL_GetTicks() + maxMs;
        for (;;) {
            if (!pending_.empty()) {
                event = pending_.front();
                pending_.pop_front();
                return true;
            }
            SDL_Event e;
            int got = 0;
            if (mode == WaitMode::Poll) {
                // What is queued already; the waits and KeepResponsive fetch from the system, so
                // that an idle loop asks the display server once per turn, not three times.
                got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
            } else if (mode == WaitMode::Block) {
                got = SDL_WaitEvent(&e);
            } else {
                int32_t left = static_cast<int32_t>(deadline - SDL_GetTicks());
                uint32_t now = SDL_GetTicks();
                if (now - lastFetch_ >= kFetchIntervalMs) {
                    // Ask the display server for news at most every few milliseconds: an idle
                    // loop that yields for 2 ms between its idle calls stays nearly free.
                    lastFetch_ = now;
                    got = left > 0 ? SDL_WaitEventTimeout(&e, left) : SDL_PollEvent(&e);
                } else {
                    got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
                    if (!got && left > 0) {
                        SDL_Delay(static_cast<Uint32>(left));
                    }
                    if (!got) {
                        return false;
                    }
                }
            }
            if (!got) {
                return false;
            }
            Convert(e);
        }
    }

    void Present(const Surface& view, bool force) override {
        (void)force;
        if (!shown_) {
            return;
        }
        if (texture_ == nullptr || textureWidth_ != view.width || textureHeight_ != view.height) {
            if (texture_ != nullptr) {
                SDL_DestroyTexture(texture_);
            }
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, view.width, view.height);
            textureWidth_ = view.width;
            textureHeight_ = view.height;
            SDL_RenderSetLogicalSize(renderer_, view.width, view.height);
        }
        SDL_UpdateTexture(texture_, nullptr, view.pixels.data(),
                          view.width * static_cast<int>(sizeof(uint32_t)));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void HoldFrame() override { SDL_Delay(16); }
    void Pump() override {
        lastFetch_ = SDL_GetTicks();
        SDL_PumpEvents();
    }

    void SetTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_, Cp1252ToUtf8(title).c_str());
    }

    void SetIcon(const unsigned char* data, std::size_t size) override {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        SDL_Surface* icon = rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
        if (icon != nullptr) {
            SDL_SetWindowIcon(window_, icon);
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
    void Show() {
        if (!shown_) {
            shown_ = true;
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            SDL_StartTextInput();
            Core().viewDirty = true;
        }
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
                        Push(DeviceEvent::Expose);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Push(DeviceEvent::Restore);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Core().viewDirty = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                Push(DeviceEvent::MouseMove, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The second press of a double click is a double-click message.
                    bool second = e.button.clicks >= 2 && e.button.clicks % 2 == 0;
                    Push(second ? DeviceEvent::LeftDoubleClick : DeviceEvent::LeftDown, e.button.x,
                         e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    Push(DeviceEvent::RightDown, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Push(DeviceEvent::LeftUp, e.button.x, e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    Push(DeviceEvent::RightUp, e.button.x, e.button.y);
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
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int width_;
    int height_;
    bool shown_ = false;
    std::deque<DeviceEvent> pending_;
    static constexpr uint32_t kFetchIntervalMs = 16;
    uint32_t lastFetch_ = 0;
};

SDL_Window* theWindow = nullptr;

}  // namespace

SDL_Window* SdlWindow() {
    return theWindow;
}

bool StartSdlDevice() {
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
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "kelvane: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, width, clientHeight);
    ResetCore();
    InstallDevice(new SdlDevice(window, renderer, width, height));
    theWindow = window;
    return true;
}

void StopSdlDevice() {
    InstallDevice(nullptr);
    theWindow = nullptr;
    SDL_Quit();
}

}  // namespace platform
