// What the real window is sent: the rows that changed, gathered in bands, and where a view lies
// in a window of another size, with mouse positions mapped back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/view_presenter.h"

namespace {

using platform::sdl::GatherBands;
using platform::sdl::kBandGap;
using platform::sdl::Letterbox;
using platform::sdl::RowBand;
using platform::sdl::TakeChangedRows;
using platform::sdl::WindowToView;

constexpr int kWidth = 5;
constexpr int kHeight = 40;

struct BandCase {
    const char* what;
    std::vector<int> changedRows;
    int maxBands;
    // The bottom is exclusive: row 7 alone is the band 7, 8.
    std::vector<std::pair<int, int>> bands;  // top, bottom
};

TEST(ChangedRows, AreCopiedAndGatheredInBands) {
    // Two changed rows share a band when their numbers differ by at most kBandGap, and one more
    // keeps them apart. When maxBands is used up, the last band stretches over all that follows:
    // with two bands, rows 10, 20 and 30 become 10 to 31, unchanged rows included.
    const BandCase cases[] = {
        {"nothing changed", {}, 8, {}},
        {"one row", {7}, 8, {{7, 8}}},
        {"the first and the last row", {0, kHeight - 1}, 8, {{0, 1}, {kHeight - 1, kHeight}}},
        {"rows closer than the gap join", {3, 3 + kBandGap}, 8, {{3, 4 + kBandGap}}},
        {"rows a gap apart stay apart",
         {3, 4 + kBandGap},
         8,
         {{3, 4}, {4 + kBandGap, 5 + kBandGap}}},
        {"the last band takes the rest", {0, 10, 20, 30}, 2, {{0, 1}, {10, 31}}},
    };
    for (const BandCase& c : cases) {
        std::vector<uint32_t> shown(kWidth * kHeight, 0x123456);
        std::vector<uint32_t> now = shown;
        for (int row : c.changedRows) {
            // The column moves with the row, so a comparison that looked only at the start of each
            // row would fail: row 7 changes column 2, and row 39 changes column 4, the very last
            // pixel.
            now[static_cast<size_t>(row) * kWidth + row % kWidth] = 0xFFFFFF;  // one pixel a row
        }
        std::vector<uint8_t> dirty(kHeight, 0);
        bool changed = TakeChangedRows(now.data(), shown.data(), kWidth, kHeight, dirty.data());
        EXPECT_EQ(changed, !c.changedRows.empty()) << c.what;
        EXPECT_TRUE(shown == now) << c.what << ": the changed rows are copied";
        // Eight is the largest maxBands in the table; a case that allows more needs a larger array
        // here.
        RowBand bands[8];
        int count = GatherBands(dirty.data(), kHeight, bands, c.maxBands);
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < count; ++i) {
            got.emplace_back(bands[i].top, bands[i].bottom);
        }
        EXPECT_EQ(got, c.bands) << c.what;
        EXPECT_EQ(GatherBands(dirty.data(), kHeight, bands, c.maxBands), 0)
            << c.what << ": gathering clears the marks";
    }
}

TEST(ChangedRows, MarksAccumulateUntilGathered) {
    std::vector<uint32_t> shown(kWidth * kHeight, 0);
    std::vector<uint32_t> now = shown;
    std::vector<uint8_t> dirty(kHeight, 0);
    now[2 * kWidth] = 1;
    TakeChangedRows(now.data(), shown.data(), kWidth, kHeight, dirty.data());
    // Row 2 still holds its new pixel, but the first take copied it to shown, so the second take
    // finds only row 30 and must leave the mark of row 2 standing.
    now[30 * kWidth] = 1;
    EXPECT_TRUE(TakeChangedRows(now.data(), shown.data(), kWidth, kHeight, dirty.data()));
    // The result speaks of this take alone: it is false although two rows are still marked in
    // dirty.
    EXPECT_FALSE(TakeChangedRows(now.data(), shown.data(), kWidth, kHeight, dirty.data()))
        << "taken already";
    RowBand bands[8];
    // This has to be an ASSERT, because the lines below read two bands that would otherwise be
    // uninitialised.
    ASSERT_EQ(GatherBands(dirty.data(), kHeight, bands, 8), 2) << "both takes are still unsent";
    EXPECT_EQ(bands[0].top, 2);
    EXPECT_EQ(bands[1].top, 30);
}

TEST(Letterbox, KeepsTheAspectAndCentres) {
    struct Case {
        int windowW, windowH;
        SDL_Rect placed;
    };
    // The smaller of the two scales wins and fractions are dropped. For 512x400 the width gives
    // 0.5 and the height about 0.53, so the picture is 512 wide and 374 high (from 374.5), with
    // (400 - 374) / 2 = 13 rows above it.
    const Case cases[] = {
        {1024, 749, {0, 0, 1024, 749}},     // the client size: one pixel a pixel
        {2048, 1498, {0, 0, 2048, 1498}},   // twice as large
        {2048, 749, {512, 0, 1024, 749}},   // wider: bars left and right
        {1024, 1000, {0, 125, 1024, 749}},  // taller: bars above and below
        {512, 400, {0, 13, 512, 374}},      // smaller
    };
    for (const Case& c : cases) {
        SDL_Rect placed = Letterbox(1024, 749, c.windowW, c.windowH);
        EXPECT_EQ(placed.x, c.placed.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.y, c.placed.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.w, c.placed.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.h, c.placed.h) << c.windowW << "x" << c.windowH;
    }
}

TEST(WindowToView, MapsThroughThePlacement) {
    struct Case {
        SDL_Rect placed;
        int x, y;
        int viewX, viewY;
    };
    // Positions are rounded down, not towards zero. At twice the size 21 becomes 10 (from 10.5),
    // and -1 becomes -1 (from -0.5); rounding towards zero would give 0 and put a point outside
    // the picture on its first column.
    const Case cases[] = {
        {{0, 0, 1024, 749}, 10, 20, 10, 20},          // unscaled
        {{0, 0, 2048, 1498}, 21, 41, 10, 20},         // twice as large
        {{512, 0, 1024, 749}, 512, 0, 0, 0},          // bars: the picture's corner
        {{512, 0, 1024, 749}, 1535, 748, 1023, 748},  // and its far corner
        {{512, 0, 1024, 749}, 100, 5, -412, 5},       // on a bar: outside the view
        {{0, 125, 1024, 749}, 5, 124, 5, -1},
        {{0, 0, 2048, 1498}, -1, -2, -1, -1},  // left of and above a scaled picture
    };
    for (const Case& c : cases) {
        // WindowToView changes its arguments in place, so it gets copies and the case keeps the
        // window position for the messages.
        int x = c.x, y = c.y;
        WindowToView(c.placed, 1024, 749, x, y);
        EXPECT_EQ(x, c.viewX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.viewY) << c.x << "," << c.y;
    }
}

}  // namespace
