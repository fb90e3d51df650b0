// The main of every test program: each test starts from the state a freshly started program has,
// whichever tests ran before it in the same process and in whatever order (--gtest_shuffle,
// --gtest_repeat). A test program of the game resets the game's program-wide state and the
// platform core, one of the platform only the core, one of the play field only the field.
#include <gtest/gtest.h>

#if defined(KELVANE_TESTS_GAME)
#include "platform/core/core_state.h"
#include "window/game_state.h"
#elif defined(KELVANE_TESTS_PLATFORM)
#include "platform/core/core_state.h"
#elif defined(KELVANE_TESTS_PLAYFIELD)
#include "playfield/play_field.h"
#endif

namespace {

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override {
#if defined(KELVANE_TESTS_GAME)
        ResetGameState();
        platform::ResetPlatform();
#elif defined(KELVANE_TESTS_PLATFORM)
        platform::ResetPlatform();
#elif defined(KELVANE_TESTS_PLAYFIELD)
        ResetPlayFieldState();
#endif
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
