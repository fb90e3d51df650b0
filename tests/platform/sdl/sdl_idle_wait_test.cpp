// The real window's idle wait: a message from the display that is no input (a property a window
// manager changes on the window) does not cut the rest of the wait into short sleeps, and input
// that follows it still ends the wait at once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/device.h"
#include "platform/sdl/sdl_device.h"
#include "x_window_facts.h"

namespace {

// How often the calling thread has gone to sleep so far.
long VoluntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

TEST(SdlIdleWait, AMessageThatIsNoInputLeavesTheWaitAsleepAndInputStillEndsIt) {
    ASSERT_TRUE(platform::StartSdlDevice());
    platform::Device& device = platform::CurrentDevice();
    device.ShowMainWindow(false);
    const unsigned long xwindow = XWindowId(platform::SdlWindow());
    ASSERT_NE(xwindow, 0u);
    platform::DeviceEvent event;
    // What the window's appearance brought is taken first: the display falls quiet.
    for (int i = 0; i < 50 && device.NextEvent(event, platform::WaitMode::Yield, 300); ++i) {
    }

    struct Case {
        const char* what;
        int closeAfterMs;  // after the note; -1: no input at all
        uint32_t waitMs;
    };
    const Case cases[] = {
        {"a note and nothing else: the whole wait passes", -1, 1500},
        {"a note, then a close request", 500, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::thread outside([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(ChangeWindowNote(xwindow));
            if (c.closeAfterMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.closeAfterMs));
                EXPECT_TRUE(AskWindowToClose(xwindow));
            }
        });
        const long sleepsBefore = VoluntarySwitches();
        const uint32_t start = SDL_GetTicks();
        const bool got = device.NextEvent(event, platform::WaitMode::Yield, c.waitMs);
        const uint32_t spent = SDL_GetTicks() - start;
        const long sleeps = VoluntarySwitches() - sleepsBefore;
        outside.join();
        if (c.closeAfterMs < 0) {
            EXPECT_FALSE(got);
            EXPECT_GE(spent, c.waitMs);
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(event.kind, platform::DeviceEvent::Close);
            EXPECT_GE(spent, 800u);
            EXPECT_LT(spent, 2000u) << "the close ends the wait";
        }
        // One sleep until the note, one after it (and one for the close): a wait cut into slices
        // of 100 ms would sleep 10 times a second.
        EXPECT_LE(sleeps, 4) << "sleeps in " << spent << " ms";
    }
    platform::StopSdlDevice();
}

}  // namespace
