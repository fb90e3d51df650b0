// The browser device: the page's canvas shows the client view, the DOM's mouse, touch and key
// events become the original's messages, and every wait hands control back to the browser (the
// program is compiled with ASYNCIFY, so a wait deep inside a modal loop or a busy handler simply
// sleeps until its moment or the next event).
#include "platform/web/web_device.h"

#include <algorithm>
#include <deque>

#include "platform/core/core_state.h"
#include "platform/framework/keyboard_map.h"
#include "platform/presentation/letterbox.h"
#include "platform/presentation/pointer.h"
#include "platform/presentation/system_keys.h"
#include "platform/presentation/window_placement.h"
#include "platform/text/code_page.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_glyphs.h"

namespace platform {

namespace {

// The kinds of event the page queues (library_kelvane.js).
enum PageEvent {
    kPageMove = 1,
    kPageDown = 2,
    kPageUp = 3,
    kPageKeyDown = 5,
    kPageKeyUp = 6,
    kPageClose = 7,
    kPageResized = 8,
};
enum PageButton { kLeftButton = 0, kRightButton = 2 };
enum Modifier { kShift = 1, kControl = 2, kAlt = 4, kRepeat = 8 };

constexpr uint32_t kFrameMs = 16;

class WebDevice : public Device {
  public:
    WebDevice(int width, int height) : width_(width), height_(height) {}

    bool PresentsLive() const override { return true; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    uint32_t ReadClock() override { return web::PageTick(kv_now()); }
    AudioOutput& Audio() override { return web::WebAudio(); }
    GlyphRasteriser& Glyphs() override { return web::WebGlyphs(); }

    bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) override {
        if (TakeQueued(event)) {
            return true;
        }
        if (mode == WaitMode::Poll) {
            return false;
        }
        kv_wait(mode == WaitMode::Block ? -1
                                        : static_cast<int>(std::min<uint32_t>(maxMs, 1u << 30)));
        return TakeQueued(event);
    }

    void Present(const Surface& view, bool force, int top, int bottom) override {
        (void)force;
        if (!shown_) {
            return;  // the whole view goes when the window is shown
        }
        int pageW = 0, pageH = 0, canvasW = 0, canvasH = 0;
        kv_window_size(&pageW, &pageH, &canvasW, &canvasH);
        Fit fit = FitView(view.width, view.height, canvasW, canvasH);
        if (!(fit.placed == fit_.placed) || view.width != viewW_ || view.height != viewH_) {
            top = 0;
            bottom = view.height;
        }
        fit_ = fit;
        viewW_ = view.width;
        viewH_ = view.height;
        top = std::clamp(top, 0, view.height);
        bottom = std::clamp(bottom, top, view.height);
        kv_present(view.pixels.data(), view.width, view.height, top, bottom, fit.placed.x,
                   fit.placed.y, fit.placed.w, fit.placed.h, fit.step);
    }

    void HoldFrame() override { Sleep(kFrameMs); }
    void SleepUntil(uint32_t tick) override {
        const uint32_t ahead = tick - ReadClock();
        if (ahead != 0 && ahead < 0x80000000u) {
            Sleep(ahead);
        }
    }
    void Pump() override { kv_yield(); }

    void SetTitle(const std::string& title) override {
        kv_set_title(Cp1252ToTitleUtf8(title).c_str());
    }
    void SetIcon(const Surface&) override {}  // the page has its own icon
    void ShowMainWindow(bool) override { Show(); }
    void ShowDesktop() override { Show(); }

  private:
    // Where the view goes on the page, and how many whole page pixels a view pixel takes
    // before the smooth remainder (0: the view is made smaller, each page pixel an average).
    struct Fit {
        presentation::Rect placed;
        int step = 1;
    };
    static Fit FitView(int viewW, int viewH, int pageW, int pageH) {
        Fit fit;
        fit.placed = presentation::Letterbox(viewW, viewH, pageW, pageH);
        if (fit.placed.w <= 0 || fit.placed.h <= 0) {
            fit.placed = {0, 0, viewW, viewH};
        }
        fit.step = fit.placed.w >= viewW ? fit.placed.w / viewW : 0;
        return fit;
    }

    // A page position in the client view.
    void MapPoint(int& x, int& y) const {
        presentation::WindowToView(fit_.placed, viewW_, viewH_, x, y);
    }

    void Sleep(uint32_t ms) {
        const uint32_t start = ReadClock();
        for (;;) {
            const uint32_t spent = ReadClock() - start;
            if (spent >= ms || kv_closing()) {
                return;
            }
            // Events that come meanwhile are queued for later, not dispatched.
            kv_wait(static_cast<int>(ms - spent));
            Convert();
        }
    }

    void Show() {
        if (!shown_) {
            shown_ = true;
            PresentViewAgain();
        }
    }

    bool TakeQueued(DeviceEvent& event) {
        Convert();
        if (pending_.empty()) {
            return false;
        }
        event = pending_.front();
        pending_.pop_front();
        return true;
    }

    void Push(DeviceEvent::Kind kind, int x = 0, int y = 0, UINT key = 0) {
        DeviceEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.key = key;
        pending_.push_back(event);
    }

    // Moves the page's queued events into ours, as the messages they stand for.
    void Convert() {
        int kind = 0, x = 0, y = 0, key = 0, modifiers = 0;
        char text[16] = {};
        while (kv_next_event(&kind, &x, &y, &key, &modifiers, text) != 0) {
            switch (kind) {
                case kPageMove:
                    MapPoint(x, y);
                    Push(DeviceEvent::MouseMove, x, y);
                    break;
                case kPageDown:
                case kPageUp: {
                    MapPoint(x, y);
                    const bool left = key == kLeftButton;
                    if (!left && key != kRightButton) {
                        break;
                    }
                    // A press carries the presses in a row, which make a double click or not.
                    DeviceEvent::Kind message =
                        kind == kPageUp ? (left ? DeviceEvent::LeftUp : DeviceEvent::RightUp)
                        : left
                            ? (presentation::IsDoubleClick(modifiers) ? DeviceEvent::LeftDoubleClick
                                                                      : DeviceEvent::LeftDown)
                            : DeviceEvent::RightDown;
                    Push(message, x, y);
                    break;
                }
                case kPageKeyDown:
                case kPageKeyUp:
                    Key(kind == kPageKeyDown, static_cast<UINT>(key), modifiers,
                        (modifiers & kRepeat) != 0, text);
                    break;
                case kPageClose:
                    NoteCloseArrived();
                    Push(DeviceEvent::Close);
                    break;
                case kPageResized:
                    PresentViewAgain();  // shown again at the page's new size
                    break;
                default:
                    break;
            }
        }
    }

    // A key as the desktop's system treats it: the system keeps its own keys (Alt, F10, Alt with
    // another key; Alt+F4 closes; F11 and Alt+Enter switch the full screen), and every other key
    // reaches the game with the text it typed.
    void Key(bool down, UINT vk, int modifiers, bool repeat, const char* text) {
        presentation::KeyFact fact;
        fact.virtualKey = vk;
        fact.down = down;
        fact.repeat = repeat;
        fact.alt = (modifiers & kAlt) != 0;
        fact.ctrl = (modifiers & kControl) != 0;
        fact.physicalKey = static_cast<int>(vk);
        const presentation::KeyDecision decision = keys_.Take(fact);
        if (decision.switchFullscreen) {
            kv_toggle_fullscreen();
        }
        if (decision.close) {
            NoteCloseArrived();
            Push(DeviceEvent::Close);
        }
        if (!decision.deliver) {
            return;
        }
        Push(down ? DeviceEvent::KeyDown : DeviceEvent::KeyUp, 0, 0, decision.virtualKey);
        if (decision.character >= 0) {
            Push(DeviceEvent::Char, 0, 0, static_cast<UINT>(decision.character));
        } else if (down && text[0] != 0 && keys_.TakesText() && !fact.ctrl) {
            for (unsigned char c : Utf8ToCp1252(text)) {
                Push(DeviceEvent::Char, 0, 0, c);
            }
        }
    }

    int width_;
    int height_;
    bool shown_ = false;
    std::deque<DeviceEvent> pending_;
    Fit fit_;
    presentation::KeyRules keys_;
    int viewW_ = 0;
    int viewH_ = 0;
};

}  // namespace

void StartWebDevice() {
    int pageW = 0, pageH = 0, canvasW = 0, canvasH = 0;
    kv_window_size(&pageW, &pageH, &canvasW, &canvasH);
    int width = 640, height = 480;
    // The page is the maximised window's client: it has no caption bar of its own.
    presentation::ChooseScreenMode(pageW, pageH, width, height);
    ResetCore();
    InstallDevice(new WebDevice(width, height));
}

void StopWebDevice() {
    InstallDevice(nullptr);
    kv_ended();
}

}  // namespace platform
