/*
 * Checks the main window's drawing calls pixel by pixel on the headless device. Each test passes
 * OnWindow a ground colour and a check; the check draws on the freshly filled client and reads
 * pixels back at once, within a single script step. Grounds are chosen to differ from what is
 * drawn where spill or gaps matter, and the scans usually reach one pixel past the shape to catch
 * both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game_script.h"
#include "platform/headless/headless.h"

namespace {

using headless::ClientPixel;

const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;

// Runs `check` on a help-screen window (whose paint draws nothing but text), on a client area
// first filled with colour number `ground`.
void OnWindow(int16_t ground, const std::function<void()>& check) {
    // The callbacks capture by reference, which holds because Run returns before this function
    // does.
    GameScript script;
    script.SetUp([] {
        currentScreen = Help;
        screenBeforeHelp = Help;
    });
    script.Step([&] {
        // The fill belongs in the step and not in SetUp, which runs before the window is shown and
        // so before its paint.
        mainWindow->FillBox(0, 0, 639, 460, ground);
        check();
    });
    EXPECT_EQ(script.Run(), 0);
    // Without this count, a run that ended before its step would pass with nothing checked.
    EXPECT_EQ(script.StepsRun(), 1u);
}

// The twenty colours every drawing names by number.
TEST(ColourNumbers, DrawTheirFixedColours) {
    // The index is the colour number. The values are spelled out instead of taken from Pixel,
    // which the other tests use for their expected colours.
    const uint32_t expected[20] = {
        Rgb(0, 0, 0),     Rgb(0, 0, 191),    Rgb(0, 191, 0),     Rgb(0, 191, 191),
        Rgb(191, 0, 0),   Rgb(191, 0, 191),  Rgb(191, 63, 0),    Rgb(191, 191, 191),
        Rgb(63, 63, 63),  Rgb(63, 63, 255),  Rgb(63, 255, 63),   Rgb(63, 255, 255),
        Rgb(255, 63, 63), Rgb(255, 63, 255), Rgb(255, 255, 63),  Rgb(255, 255, 255),
        Rgb(63, 127, 63), Rgb(63, 63, 127),  Rgb(220, 220, 220), Rgb(120, 120, 120)};
    OnWindow(0, [&] {
        for (int16_t colour = 0; colour < 20; ++colour) {
            SCOPED_TRACE(colour);
            // Boxes are 6 pixels wide at a pitch of 10, so neighbours never touch: colour 19
            // covers x 190 to 195.
            const int16_t x = static_cast<int16_t>(colour * 10);
            mainWindow->FillBox(x, 100, static_cast<int16_t>(x + 5), 105, colour);
            EXPECT_EQ(ClientPixel(x + 2, 102), expected[colour]);
            // Outlines and text name their colours the same way.
            mainWindow->DrawFrame(x, 200, static_cast<int16_t>(x + 5), 205, colour, 1);
            // This samples the frame's left side; its inside is not filled.
            EXPECT_EQ(ClientPixel(x, 202), expected[colour]);
        }
    });
}

TEST(FillBox, TakesTheCornersInAnyOrderAndIncludesBoth) {
    OnWindow(15, [] {
        const uint32_t green = Pixel(2);
        struct Corners {
            int16_t x1, y1, x2, y2;
        };
        // These are the four ways to name one box by two opposite corners.
        for (const Corners& c : {Corners{5, 5, 10, 10}, Corners{10, 10, 5, 5},
                                 Corners{10, 5, 5, 10}, Corners{5, 10, 10, 5}}) {
            // Back to white, so that green left by the previous order cannot satisfy the counts.
            mainWindow->FillBox(0, 0, 20, 20, 15);
            mainWindow->FillBox(c.x1, c.y1, c.x2, c.y2, 2);
            // Both corners count, so each side is 10 - 5 + 1 = 6 pixels and the area 36. The same
            // 36 in the larger box shows that nothing spilled around it.
            EXPECT_EQ(CountPixels(5, 5, 10, 10, green), 36);
            EXPECT_EQ(CountPixels(0, 0, 20, 20, green), 36);
        }
    });
}

TEST(FillOutlinedBox, OutlinesInBlackAroundTheColour) {
    OnWindow(15, [] {
        // A single-pixel box is all outline.
        mainWindow->FillOutlinedBox(0, 0, 0, 0, 2);
        EXPECT_EQ(ClientPixel(0, 0), kBlack);
        EXPECT_EQ(ClientPixel(1, 0), kWhite);
        EXPECT_EQ(ClientPixel(0, 1), kWhite);

        mainWindow->FillOutlinedBox(20, 30, 29, 35, 2);
        // The scan goes one pixel beyond the box on each side. Of the 10 x 6 box, x 21 to 28 and y
        // 31 to 34 keep the colour.
        for (int x = 19; x <= 30; ++x) {
            for (int y = 29; y <= 36; ++y) {
                const bool outside = x < 20 || x > 29 || y < 30 || y > 35;
                const bool border = x == 20 || x == 29 || y == 30 || y == 35;
                const uint32_t expected = outside ? kWhite : border ? kBlack : Pixel(2);
                EXPECT_EQ(ClientPixel(x, y), expected) << x << "," << y;
            }
        }
    });
}

TEST(DrawFrame, OutlinesThePathWithItsCorners) {
    OnWindow(15, [] {
        mainWindow->DrawFrame(40, 40, 60, 50, 4, 1);
        const uint32_t red = Pixel(4);
        for (int x = 39; x <= 61; ++x) {
            for (int y = 39; y <= 51; ++y) {
                // The end columns and rows belong to the path, so (60, 50) is drawn. Pixels inside
                // the frame must still be white.
                const bool onPath = ((x == 40 || x == 60) && y >= 40 && y <= 50) ||
                                    ((y == 40 || y == 50) && x >= 40 && x <= 60);
                EXPECT_EQ(ClientPixel(x, y), onPath ? red : kWhite) << x << "," << y;
            }
        }
    });
}

TEST(DrawFrame, AWidePenIsTwoPixelsAcrossTheLine) {
    OnWindow(0, [] {
        mainWindow->DrawFrame(100, 100, 140, 130, 15, 2);
        // Across each side the white line is two pixels wide and covers the path itself.
        EXPECT_EQ(CountPixels(90, 115, 150, 115, kWhite), 4);
        EXPECT_EQ(CountPixels(120, 90, 120, 140, kWhite), 4);
        EXPECT_EQ(ClientPixel(100, 115), kWhite);
        EXPECT_EQ(ClientPixel(140, 115), kWhite);
        EXPECT_EQ(ClientPixel(120, 100), kWhite);
        EXPECT_EQ(ClientPixel(120, 130), kWhite);
        EXPECT_EQ(ClientPixel(120, 115), kBlack);
    });
}

TEST(WriteText, FillsTheCharacterCellsWithTheBackground) {
    OnWindow(8, [] {
        const uint32_t grey = Pixel(8);
        const uint32_t blue = Pixel(1);
        // The ground is grey, unlike both ink and background, so a cell pixel left unpainted would
        // show. The scan stops at 30 columns, short of the nominal 4 x 9 = 36.
        mainWindow->WriteText(100, 100, 9, 16, 15, 1, "MMMM");
        // Every pixel of the first 30 columns of the 16-row cell is ink or background, and there
        // is ink.
        int ink = 0;
        for (int y = 100; y < 116; ++y) {
            for (int x = 100; x < 130; ++x) {
                const uint32_t p = ClientPixel(x, y);
                EXPECT_TRUE(p == kWhite || p == blue) << x << "," << y;
                ink += p == kWhite ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 40);
        // Nothing above, below or before the cells.
        EXPECT_EQ(CountPixels(95, 99, 129, 99, grey), 35);
        EXPECT_EQ(CountPixels(95, 116, 129, 116, grey), 35);
        EXPECT_EQ(CountPixels(99, 100, 99, 115, grey), 16);
    });
}

TEST(BlitFilledBox, CombinesTheColourWithTheScreen) {
    OnWindow(15, [] {
        mainWindow->FillBox(300, 0, 400, 50, 1);
        // NOTSRCERASE writes NOT (source OR destination).
        mainWindow->BlitFilledBox(200, 10, 209, 14, 2, NOTSRCERASE);
        mainWindow->BlitFilledBox(300, 10, 559, 29, 2, NOTSRCERASE);
        // The box is 10 x 5 = 50 pixels. Green OR white is white, and its complement is black.
        EXPECT_EQ(CountPixels(199, 9, 210, 15, kBlack), 50);
        EXPECT_EQ(CountPixels(200, 10, 209, 14, kBlack), 50);
        // 0x00BF00 | 0x0000BF is 0x00BFBF, whose complement is 0xFF4040 once the mask drops the
        // unused top byte.
        const uint32_t combined = ~(Pixel(2) | Pixel(1)) & 0xFFFFFF;
        EXPECT_EQ(ClientPixel(300, 10), combined);
        EXPECT_EQ(ClientPixel(400, 29), combined);
        // The whole 260 x 20 scratch bitmap is used: outside the blue area white turns black.
        EXPECT_EQ(ClientPixel(559, 29), kBlack);
        EXPECT_EQ(ClientPixel(560, 29), kWhite);
        EXPECT_EQ(ClientPixel(559, 30), kWhite);
    });
}

}  // namespace
