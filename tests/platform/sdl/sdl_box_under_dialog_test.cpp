// The real window: a box answered while a dialog that a nested paint opened over it keeps running
// leaves the window at once, showing what it covered, and the dialog stays on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/dialogs/dialog_fixtures.h"
#include "platform/dialogs/dialogs.h"
#include "platform/framework/test_app.h"
#include "platform/sdl/sdl_device.h"
#include "x_window_facts.h"

namespace {

constexpr uint32_t kFace = 0xC0C0C0u;
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr int kOptionsDialog = 52;  // at the top left of the screen, clear of a centred box

// A dialog that tells where it lies once it is laid out, before its modal loop runs.
class PlacedDialog : public TDialog {
  public:
    PlacedDialog(TWindow* parent, std::function<void(const TRect&)> placed)
        : TDialog(parent, kOptionsDialog), placed_(std::move(placed)) {}
    void SetupWindow() override {
        TDialog::SetupWindow();
        placed_(GetHandle()->client);
    }

  private:
    std::function<void(const TRect&)> placed_;
};

// The real window's picture, read at screen positions (the window shows the client view one
// pixel a pixel: screen row y is window row y - kClientTop).
struct Picture {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    uint32_t At(const TPoint& screen) const {
        int y = screen.y - platform::kClientTop;
        if (screen.x < 0 || screen.x >= width || y < 0 || y >= height) {
            return 0xFFFFFFFFu;
        }
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + screen.x] & 0xFFFFFFu;
    }
};

// Reads the window until `holds` or the time runs out; the last picture read stays in `picture`.
bool WaitForPicture(Picture& picture, uint32_t withinMs,
                    const std::function<bool(const Picture&)>& holds) {
    const uint32_t start = SDL_GetTicks();
    for (;;) {
        picture.pixels = GrabWindow(platform::SdlWindow(), picture.width, picture.height);
        if (!picture.pixels.empty() && holds(picture)) {
            return true;
        }
        if (SDL_GetTicks() - start >= withinMs) {
            return false;
        }
        SDL_Delay(10);
    }
}

void PushClick(const TPoint& screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(platform::SdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = screen.x;
    e.button.y = screen.y - platform::kClientTop;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(platform::SdlWindow());
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

TEST(SdlPopups, ABoxAnsweredUnderADialogLeavesTheRealWindowAtOnce) {
    ASSERT_TRUE(platform::StartSdlDevice());
    fixtures::Register();
    const int viewWidth = GetSystemMetrics(SM_CXSCREEN);
    const int viewHeight = GetSystemMetrics(SM_CYSCREEN) - platform::kClientTop;

    // Where things lie, told by the program before the player's thread starts.
    TPoint inBox, ok, inDialog;
    // What the player saw.
    Picture before, after;
    bool boxShown = false, boxGone = false;
    std::thread player;

    std::vector<std::string> answers;
    bool boxOpen = false;
    bool dialogDone = false;
    int stage = 0;
    TestApp app([&](TestWindow& w) {
        w.idle = [&](long) {
            if (stage == 0) {
                PushKey(SDLK_m, SDL_SCANCODE_M);
                stage = 1;
            }
            return true;
        };
        w.onKey = [&](TestWindow& self, UINT key) {
            if (key != 'M') {
                return;
            }
            self.Invalidate(false);  // the repaint that opens the dialog over the box
            boxOpen = true;
            int answer = MessageBox(self.GetHandle(), "text", "caption", MB_OK);
            boxOpen = false;
            answers.push_back("box " + std::to_string(answer));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        };
        w.onPaint = [&](TestWindow& self) {
            if (!boxOpen || dialogDone) {
                return;
            }
            dialogDone = true;
            ASSERT_EQ(platform::Core().popups.size(), 1u);
            const TRect& box = platform::Core().popups[0]->client;
            inBox = TPoint(box.left + 2, box.top + 2);
            // The OK button: the middle of the box's button row.
            ok = TPoint((box.left + box.right) / 2, box.bottom - 12 - 11);
            PlacedDialog dialog(&self, [&](const TRect& placed) {
                inDialog = TPoint(placed.left + 2, placed.top + 2);
                // The player: looks at the window, answers the box, looks again, then cancels
                // the dialog. Each step is taken even when the one before failed, so the run ends.
                player = std::thread([&] {
                    boxShown = WaitForPicture(before, 5000, [&](const Picture& p) {
                        return p.At(inBox) == kFace && p.At(ok) == kFace && p.At(inDialog) == kFace;
                    });
                    PushClick(ok);
                    boxGone = WaitForPicture(after, 3000, [&](const Picture& p) {
                        return p.At(inBox) == kWhite && p.At(ok) == kWhite;
                    });
                    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                });
            });
            answers.push_back("dialog " + std::to_string(dialog.Execute()));
        };
    });
    EXPECT_EQ(app.Run(), 0);
    if (player.joinable()) {
        player.join();
    }
    ASSERT_TRUE(dialogDone);
    EXPECT_EQ(before.width, viewWidth);
    EXPECT_EQ(before.height, viewHeight);
    EXPECT_TRUE(boxShown) << "the box and the dialog showed together";
    EXPECT_TRUE(boxGone) << "the window the box covered shows again while the dialog runs: "
                         << std::hex << after.At(inBox) << " " << after.At(ok);
    EXPECT_EQ(after.At(inDialog), kFace) << "the dialog still shows";
    EXPECT_EQ(answers, (std::vector<std::string>{"dialog 2", "box 1"}));
    platform::StopSdlDevice();
}

}  // namespace
