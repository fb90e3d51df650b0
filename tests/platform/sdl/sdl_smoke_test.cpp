// The real window under a virtual X server: its size and title, SDL input reaching the window's
// handlers as the original's messages, and closing.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/test_app.h"
#include "platform/presentation/window_placement.h"
#include "platform/sdl/sdl_device.h"

namespace {

// Puts made-up SDL events into the queue of the real window and checks what the test window logged
// for them. The push helpers stamp events with the current window's ID, so they need a started
// device. The first test is a small state machine run from the idle handler: it pushes the input
// once, waits until it has arrived, then reads the window and pushes the quit that ends Run. The
// second test starts no device and checks two pure mappings, keys to virtual keys and available
// area to screen mode, from tables.
void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(platform::SdlWindow());
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event into the queue, so the same struct can be turned into the
    // release without touching the press already queued.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// The event starts zeroed and the copy stops one byte short of the array, so the text stays
// terminated. A longer text would be cut, perhaps inside a UTF-8 sequence.
void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(platform::SdlWindow());
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushClick(int x, int y, int clicks) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(platform::SdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}

TEST(SdlWindow, OpensAtTheClientSizeWithItsTitleTakesInputAndCloses) {
    ASSERT_TRUE(platform::StartSdlDevice());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the largest mode that fits 1280x1024";
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    int width = 0, height = 0;
    std::string title;
    Uint32 flags = 0;
    int stage = 0;
    // Taken before the window is made, so the ten seconds allowed below include its creation.
    uint32_t start = GetTickCount();
    TestApp app([&](TestWindow& w) {
        w.SetCaption("Kelvane - Choose the difficulty level.");
        w.idle = [&](long) {
            if (stage == 0) {
                PushKey(SDLK_F1, SDL_SCANCODE_F1);
                PushKey(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
                PushText("\xC3\xA9");
                PushClick(10, 20, 1);
                PushClick(10, 20, 2);
                // Moves on in the same pass, so later idle calls push nothing twice. The next
                // stage waits for seven entries, as many as the expected list holds.
                stage = 1;
            } else if (stage == 1 && app.window->received.size() >= 7) {
                // Copied while the window is still open; the checks after Run use only these
                // copies.
                SDL_GetWindowSize(platform::SdlWindow(), &width, &height);
                title = SDL_GetWindowTitle(platform::SdlWindow());
                flags = SDL_GetWindowFlags(platform::SdlWindow());
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                stage = 2;
            } else if (GetTickCount() - start > 10000) {
                // Also reached when the quit was pushed but did not end the loop. Closing the
                // window lets Run return, so a lost event gives a failure and not a hang.
                ADD_FAILURE() << "the pushed input did not arrive " << stage << " "
                              << GetTickCount() << " " << start << " " << app.window->log.size();
                app.window->CloseWindow(0);
            }
            return true;
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 749);
    EXPECT_EQ(title, "Kelvane - Choose the difficulty level.");
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    // Keys are logged by virtual key in hex: F1 is 70, left Shift is 10, and their releases leave
    // no entry. The UTF-8 pair C3 A9 arrives as the single character e9. The first click gives
    // 0201 and 0202; the press with a click count of 2 gives 0203 in place of 0201.
    std::vector<std::string> expected = {
        "key 70",           "key 10",           "char e9",          "mouse 0201 10,20",
        "mouse 0202 10,20", "mouse 0203 10,20", "mouse 0202 10,20",
    };
    // How many idle and paint entries appear depends on timing, so they are dropped; the rest must
    // match in order and number.
    std::vector<std::string> inputs;
    for (const auto& entry : app.window->log) {
        // The X server's own pointer may add moves; the pushed input is what is checked.
        if (entry != "idle" && entry.rfind("paint", 0) != 0 && entry.rfind("mouse 0200", 0) != 0) {
            inputs.push_back(entry);
        }
    }
    EXPECT_EQ(inputs, expected);
    platform::StopSdlDevice();
}

TEST(SdlKeymap, SdlKeysToVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        UINT vk;
    };
    // Letters and digits give their ASCII codes, and both Shift keys give the same 0x10, so left
    // and right are not told apart. In the last row the key code is no letter, so the answer has
    // to come from the scancode.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_d, SDL_SCANCODE_D, 0x44},
        {SDLK_7, SDL_SCANCODE_7, '7'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        // A letter key of another layout keeps the position's letter.
        {0x40000000 | 0x1FF, SDL_SCANCODE_Q, 'Q'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::VirtualKeyForSdlKey(c.key, c.scancode), c.vk) << c.key;
    }
    int w = 0, h = 0;
    // 1024x740 is wide enough for 1024x768 but 28 lines too low, so it drops to 800x600. An exact
    // fit is accepted, and 640x400 still gets 640x480, the smallest mode expected here.
    for (auto [dw, dh, ew, eh] :
         {std::tuple{1920, 1040, 1024, 768}, std::tuple{1024, 740, 800, 600},
          std::tuple{800, 600, 800, 600}, std::tuple{640, 400, 640, 480}}) {
        platform::presentation::ChooseScreenMode(dw, dh, w, h);
        EXPECT_EQ(w, ew);
        EXPECT_EQ(h, eh);
    }
}

}  // namespace
