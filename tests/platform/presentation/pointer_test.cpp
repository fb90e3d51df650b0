// Which presses of the left button become double-click messages.
#include <gtest/gtest.h>

#include "platform/presentation/pointer.h"

namespace {

TEST(Pointer, EverySecondPressInARowIsADoubleClick) {
    const struct {
        int presses;
        bool doubleClick;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}, {5, false}, {6, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::presentation::IsDoubleClick(c.presses), c.doubleClick) << c.presses;
    }
}

}  // namespace
