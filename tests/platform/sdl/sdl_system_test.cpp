// The real window and the system: the exposures of its first appearance make no second paint
// while a later one does, an ending signal closes it from under a modal box, and the system keys
// reach nobody.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/framework/test_app.h"
#include "platform/sdl/sdl_device.h"

namespace {

// Runs `script` in the background of the test (a shell with xdotool), so that its X requests and
// signals come from outside, as a desktop's would.
void InBackground(const std::string& script) {
    std::string command = "(" + script + ") >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST(SdlSystem, TheFirstShowPaintsOnceALaterExposureRepaintsAndASignalEndsTheBox) {
    ASSERT_TRUE(platform::StartSdlDevice());
    std::vector<uint32_t> paintTicks;
    int answer = -1;
    uint32_t start = 0;
    TestApp app([&](TestWindow& w) {
        w.onPaint = [&](TestWindow& self) {
            paintTicks.push_back(SDL_GetTicks() - start);
            if (paintTicks.size() == 1) {
                // As the name screen does: its first paint opens a modal popup and waits in it.
                InBackground(
                    "sleep 2; w=$(xdotool search --name '^Test frame$' | head -n 1); "
                    "xdotool windowunmap --sync $w; xdotool windowmap --sync $w; "
                    "sleep 1; kill -TERM " +
                    std::to_string(getpid()));
                answer = MessageBox(self.GetHandle(), "text", "caption", MB_YESNO);
            }
        };
    });
    start = SDL_GetTicks();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(answer, IDNO) << "the signal cancels the box";
    ASSERT_GE(paintTicks.size(), 2u);
    // The start-up exposures made no second paint; the exposure after the window was mapped
    // again did.
    EXPECT_GE(paintTicks[1], 2000u);
    platform::StopSdlDevice();
}

void PushKey(SDL_Keycode key, Uint16 modifiers, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(platform::SdlWindow());
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
    if (text != nullptr) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = e.key.windowID;
        std::strncpy(t.text.text, text, sizeof t.text.text - 1);
        SDL_PushEvent(&t);
    }
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

TEST(SdlSystem, SystemKeysReachNeitherTheWindowNorABoxAndAltF4Closes) {
    ASSERT_TRUE(platform::StartSdlDevice());
    int stage = 0;
    int answer = -1;
    TestApp app([&](TestWindow& w) {
        w.idle = [&](long) {
            if (stage == 0) {
                PushKey(SDLK_LALT, KMOD_LALT, nullptr);
                PushKey(SDLK_q, KMOD_LALT, "q");
                PushKey(SDLK_F10, KMOD_NONE, nullptr);
                PushKey(SDLK_SPACE, KMOD_RALT, " ");
                PushKey(SDLK_m, KMOD_NONE, "m");  // opens the box
                stage = 1;
            }
            return true;
        };
        w.onKey = [&](TestWindow& self, UINT key) {
            if (key == 'M') {
                // In the box: Alt+Y and Alt+Space answer nothing; Alt+F4 closes the program.
                PushKey(SDLK_y, KMOD_LALT, "y");
                PushKey(SDLK_SPACE, KMOD_LALT, " ");
                PushKey(SDLK_F4, KMOD_LALT, nullptr);
                answer = MessageBox(self.GetHandle(), "text", "caption", MB_YESNO);
            }
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(answer, IDNO) << "closed, not answered by Alt+Y or Alt+Space";
    std::vector<std::string> inputs;
    for (const auto& entry : app.window->log) {
        if (entry != "idle" && entry.rfind("paint", 0) != 0 && entry.rfind("mouse", 0) != 0) {
            inputs.push_back(entry);
        }
    }
    // Only M reached the window (its character went into the time of the box it opened).
    EXPECT_EQ(inputs, std::vector<std::string>{"key 4d"});
    platform::StopSdlDevice();
}

}  // namespace
