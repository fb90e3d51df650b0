// The screen mode, the restored window and the least window size for a desktop and a window
// manager's frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/presentation/window_placement.h"

namespace {

struct PlacementCase {
    const char* name;
    platform::presentation::Rect usable;
    platform::presentation::FrameSides frame;
    int screenWidth, screenHeight;
    platform::presentation::Rect restored;
    int minimumWidth, minimumHeight;
};

// openbox's frame is 1, 1, 20, 5; maximised it keeps its 19-row title bar only.
const PlacementCase placementCases[] = {
    // The 1024x768 screen's maximised client (1024x749) fits under the title bar exactly; the
    // restored framed window is made smaller to fit, aspect kept, centred.
    {"Desktop1366x768", {0, 0, 1366, 768}, {1, 1, 20, 5}, 1024, 768, {174, 0, 1015, 743}, 512, 375},
    {"Desktop1024x768", {0, 0, 1024, 768}, {1, 1, 20, 5}, 1024, 768, {3, 0, 1015, 743}, 512, 375},
    {"Desktop800x600", {0, 0, 800, 600}, {1, 1, 20, 5}, 800, 600, {3, 0, 791, 575}, 400, 291},
    // Room to spare: the restored window is the client size, centred as a framed window.
    {"Desktop1920x1080",
     {0, 0, 1920, 1080},
     {1, 1, 20, 5},
     1024,
     768,
     {447, 153, 1024, 749},
     512,
     375},
    {"NoWindowManager",
     {0, 0, 1280, 1024},
     {0, 0, 0, 0},
     1024,
     768,
     {128, 137, 1024, 749},
     512,
     375},
    // A top panel and a tall title bar without borders: 704 rows are left, too few for 749.
    {"PanelAndTallTitle",
     {0, 27, 1366, 741},
     {0, 0, 37, 0},
     800,
     600,
     {283, 88, 800, 581},
     400,
     291},
    {"Desktop640x480", {0, 0, 640, 480}, {1, 1, 20, 5}, 640, 480, {3, 0, 631, 455}, 320, 231},
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, ModeAndRestoredWindow) {
    const PlacementCase& c = GetParam();
    const platform::presentation::WindowPlan plan =
        platform::presentation::PlanWindow(c.usable, c.frame);
    EXPECT_EQ(plan.screenWidth, c.screenWidth);
    EXPECT_EQ(plan.screenHeight, c.screenHeight);
    EXPECT_TRUE(plan.placed);
    EXPECT_EQ(plan.restored.x, c.restored.x);
    EXPECT_EQ(plan.restored.y, c.restored.y);
    EXPECT_EQ(plan.restored.w, c.restored.w);
    EXPECT_EQ(plan.restored.h, c.restored.h);
    EXPECT_EQ(plan.minimumWidth, c.minimumWidth);
    EXPECT_EQ(plan.minimumHeight, c.minimumHeight);
    EXPECT_LE(plan.minimumWidth, plan.restored.w);
    EXPECT_LE(plan.minimumHeight, plan.restored.h);
    // The framed restored window lies on the usable desktop.
    EXPECT_GE(plan.restored.x, c.usable.x);
    EXPECT_GE(plan.restored.y, c.usable.y);
    EXPECT_LE(plan.restored.x + c.frame.left + plan.restored.w + c.frame.right,
              c.usable.x + c.usable.w);
    EXPECT_LE(plan.restored.y + c.frame.top + plan.restored.h + c.frame.bottom,
              c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlacementTest, ::testing::ValuesIn(placementCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
