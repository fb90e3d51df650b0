// The client view the real window shows, composed on its own (without the rest of the emulated
// screen), must be exactly the client rows of the composed screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/framework/test_app.h"

namespace {

// The view as the whole-screen composition makes it.
std::vector<uint32_t> ViewOfTheScreen() {
    platform::ComposeScreen();
    return platform::Core().view.pixels;
}

struct Sizes {
    int width;
    int height;
};

class ComposedView : public ::testing::TestWithParam<Sizes> {};

TEST_P(ComposedView, IsTheClientRowsOfTheScreenWithAndWithoutABox) {
    headless::Options options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    headless::Install(options);
    headless::Key('A');  // opens a message box over the painted client area
    int stage = 0;
    bool sharedSurface = false;
    std::vector<uint32_t> alone, withBox;
    std::vector<uint32_t> expectedAlone, expectedWithBox;
    TestApp app([&](TestWindow& w) {
        w.onPaint = [](TestWindow& window) {
            // Marks in the corners and across the middle, so that an offset shows.
            int right = platform::MaximisedClientWidth() - 1;
            int bottom = platform::MaximisedClientHeight() - 1;
            PutPixel(window, 0, 0, 0x112233);
            PutPixel(window, right, 0, 0x445566);
            PutPixel(window, 0, bottom, 0x778899);
            PutPixel(window, right, bottom, 0xAABBCC);
            for (int x = 0; x <= right; ++x) {
                PutPixel(window, x, bottom / 2, static_cast<uint32_t>(x) * 0x010203u);
            }
        };
        w.onKey = [](TestWindow& window, UINT) {
            MessageBox(window, "A BOX OVER THE CLIENT AREA", "ERROR", MB_OK);
        };
    });
    headless::SetScriptDryHandler([&] {
        if (stage == 0) {
            // The box is open: the view shows the client area with the box over it.
            expectedWithBox = ViewOfTheScreen();
            withBox = platform::ComposedView().pixels;
            headless::Key(VK_RETURN);
        } else if (stage == 1) {
            expectedAlone = ViewOfTheScreen();
            const platform::Surface& view = platform::ComposedView();
            sharedSurface = &view == platform::WindowSurface(*app.window);
            alone = view.pixels;
            headless::CloseRequest();
        }
        ++stage;
    });
    EXPECT_EQ(app.Run(), 0);
    ASSERT_EQ(stage, 2);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    ASSERT_EQ(withBox.size(), expectedWithBox.size());
    EXPECT_TRUE(withBox == expectedWithBox) << "with the box open";
    EXPECT_NE(withBox, alone) << "the box shows in the view";
    ASSERT_EQ(alone.size(), expectedAlone.size());
    EXPECT_TRUE(alone == expectedAlone) << "the client area alone";
    EXPECT_TRUE(sharedSurface) << "the maximised client area is shown without a copy";
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, ComposedView,
                         ::testing::Values(Sizes{640, 480}, Sizes{800, 600}, Sizes{1024, 768}),
                         [](const ::testing::TestParamInfo<Sizes>& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

TEST(ComposedViewAlone, TheDesktopBeforeTheMainWindowIsShown) {
    headless::Install();
    std::vector<uint32_t> expected = ViewOfTheScreen();
    const platform::Surface& view = platform::ComposedView();
    EXPECT_EQ(view.width, platform::MaximisedClientWidth());
    EXPECT_EQ(view.height, platform::MaximisedClientHeight());
    EXPECT_TRUE(view.pixels == expected);
}

}  // namespace
