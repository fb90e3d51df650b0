// What the real window is sent: the rows that changed, gathered in bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/view_presenter.h"

namespace {

using platform::sdl::GatherBands;
using platform::sdl::kBandGap;
using platform::sdl::RowBand;
using platform::sdl::TakeChangedRows;

constexpr int kWidth = 5;
constexpr int kHeight = 40;

// A band's bottom is one past its last row, so row 7 alone is {7, 8}. When there are more groups
// of rows than maxBands, the last band stretches to the last changed row: with rows 0, 10, 20, 30
// and two bands, the second is {10, 31}.
struct BandCase {
    const char* what;
    std::vector<int> changedRows;
    int maxBands;
    std::vector<std::pair<int, int>> bands;  // top, bottom
};

TEST(ChangedRows, AreCopiedAndGatheredInBands) {
    // The two gap cases pin the limit from both sides. Rows 3 and 3 + kBandGap have kBandGap - 1
    // unchanged rows between them and join; with one more unchanged row between them they stay
    // apart.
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
            // The changed column moves with the row, so that a comparison must cover the full
            // width: row 0 changes in column 0, row 7 in column 2 and row 39 in column 4, the
            // last.
            now[static_cast<size_t>(row) * kWidth + row % kWidth] = 0xFFFFFF;  // one pixel a row
        }
        std::vector<uint8_t> dirty(kHeight, 0);
        bool changed = TakeChangedRows(now.data(), shown.data(), kWidth, 0, kHeight, dirty.data());
        EXPECT_EQ(changed, !c.changedRows.empty()) << c.what;
        EXPECT_TRUE(shown == now) << c.what << ": the changed rows are copied";
        // Eight is the largest maxBands among the cases, so the array has room for whatever a case
        // allows.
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
    TakeChangedRows(now.data(), shown.data(), kWidth, 0, kHeight, dirty.data());
    now[30 * kWidth] = 1;
    EXPECT_TRUE(TakeChangedRows(now.data(), shown.data(), kWidth, 0, kHeight, dirty.data()));
    // The call before this one copied row 30 into shown, so nothing differs any more. The result
    // speaks for this call alone: the marks that rows 2 and 30 left in dirty stay until they are
    // gathered.
    EXPECT_FALSE(TakeChangedRows(now.data(), shown.data(), kWidth, 0, kHeight, dirty.data()))
        << "taken already";
    RowBand bands[8];
    ASSERT_EQ(GatherBands(dirty.data(), kHeight, bands, 8), 2) << "both takes are still unsent";
    EXPECT_EQ(bands[0].top, 2);
    EXPECT_EQ(bands[1].top, 30);
}

TEST(ChangedRows, OnlyTheNamedRowsAreLookedAt) {
    std::vector<uint32_t> shown(kWidth * kHeight, 0);
    std::vector<uint32_t> now = shown;
    std::vector<uint8_t> dirty(kHeight, 0);
    now[5 * kWidth] = 1;   // named
    now[20 * kWidth] = 1;  // not named
    EXPECT_TRUE(TakeChangedRows(now.data(), shown.data(), kWidth, 4, 10, dirty.data()));
    EXPECT_EQ(shown[5 * kWidth], 1u);
    EXPECT_EQ(shown[20 * kWidth], 0u) << "a row outside the band is neither compared nor taken";
    EXPECT_EQ(dirty[20], 0);
    // The end of the range is exclusive. Row 20 still differs from what is shown, yet 10 to 20
    // stops at row 19 and finds no change.
    EXPECT_FALSE(TakeChangedRows(now.data(), shown.data(), kWidth, 10, 20, dirty.data()));
}

// The presenter on a window of SDL's memory-only video driver: what a Send leaves in the window.
class PresenterOnAWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hint has to come before the video subsystem starts, since SDL chooses its driver
        // then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("presenter", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // The view starts black and as large as the window, so until a test resizes the window one
        // view pixel is one window pixel.
        view_.Resize(kWidth, kHeight, 0x000000);
    }
    void TearDown() override {
        // TearDown also runs after an assertion in SetUp has failed, when there may be no window
        // yet.
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The window's pixel, as 0x00RRGGBB.
    uint32_t Shown(int x, int y) {
        // The surface is fetched for each read and not kept, because SDL invalidates it when the
        // window changes size.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        Uint32 raw = 0;
        // The pixel is found by the surface's own pitch and pixel size, and SDL_GetRGB then
        // converts it from the surface's format, so the checks don't depend on the layout the
        // driver picked.
        std::memcpy(&raw,
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                        x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, surface->format, &r, &g, &b);
        return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }
    SDL_Window* window_ = nullptr;
    platform::Surface view_;
};

TEST_F(PresenterOnAWindow, SendsTheNamedRowsAndAllAfterAnInvalidate) {
    // The presenter is local to the test body, so it is gone before TearDown destroys the window
    // it was given.
    platform::sdl::ViewPresenter presenter(window_);
    presenter.Take(view_, 0, kHeight);
    presenter.Send();
    EXPECT_EQ(Shown(0, 3), 0x000000u);
    view_.At(0, 3) = 0xFF0000;   // in the named rows
    view_.At(0, 30) = 0x00FF00;  // drawn, but not named
    // Rows 2 to 5 are named, which takes in the red pixel of row 3 and leaves out the green one of
    // row 30.
    presenter.Take(view_, 2, 6);
    EXPECT_TRUE(presenter.Unsent());
    presenter.Send();
    EXPECT_EQ(Shown(0, 3), 0xFF0000u);
    EXPECT_EQ(Shown(0, 30), 0x000000u) << "only the named rows are looked at";
    EXPECT_FALSE(presenter.Unsent());
    presenter.Take(view_, 2, 6);
    EXPECT_FALSE(presenter.Unsent()) << "nothing new in the named rows";
    // A window that lost what it showed takes and sends all of the view.
    presenter.Invalidate();
    // The range is empty, yet the green pixel of row 30, drawn earlier and not named since, must
    // now arrive: after an Invalidate the named rows no longer limit what is taken.
    presenter.Take(view_, 0, 0);
    presenter.Send();
    EXPECT_EQ(Shown(0, 30), 0x00FF00u);
    EXPECT_EQ(Shown(0, 3), 0xFF0000u);
}

// A window of the view's size holds the view in its own surface. When its size changes and comes
// back, SDL makes a new, empty surface: the presenter must fill all of it again, though only a
// few rows are named and nobody invalidated it.
TEST_F(PresenterOnAWindow, FillsASurfaceMadeAnewAfterTheWindowChangedSize) {
    platform::sdl::ViewPresenter presenter(window_);
    view_.At(0, 30) = 0x00FF00;
    view_.At(kWidth - 1, kHeight - 1) = 0x0000FF;
    presenter.Take(view_, 0, kHeight);
    presenter.Send();
    ASSERT_EQ(Shown(0, 30), 0x00FF00u);

    // At 10 x 80 a view pixel (x, y) covers window columns 2x and 2x + 1 and rows 2y and 2y + 1.
    // The green pixel (0, 30) therefore reaches window pixel (1, 61), and the view's last pixel
    // (4, 39) reaches (9, 79). Neither is in the named rows 2 to 5.
    SDL_SetWindowSize(window_, 2 * kWidth, 2 * kHeight);
    view_.At(0, 3) = 0xFF0000;
    presenter.Take(view_, 2, 6);
    presenter.Send();
    EXPECT_EQ(Shown(0, 6), 0xFF0000u) << "scaled twice: view row 3 is window rows 6 and 7";
    EXPECT_EQ(Shown(1, 61), 0x00FF00u);
    EXPECT_EQ(Shown(2 * kWidth - 1, 2 * kHeight - 1), 0x0000FFu);

    // Back at 5 x 40 only view row 4 is named, so the checks of rows 3, 30 and 39 pass only if the
    // whole view was sent again.
    SDL_SetWindowSize(window_, kWidth, kHeight);
    view_.At(1, 4) = 0xFFFFFF;
    presenter.Take(view_, 4, 5);
    presenter.Send();
    EXPECT_EQ(Shown(1, 4), 0xFFFFFFu);
    EXPECT_EQ(Shown(0, 3), 0xFF0000u);
    EXPECT_EQ(Shown(0, 30), 0x00FF00u) << "the rows not named are in the new surface too";
    EXPECT_EQ(Shown(kWidth - 1, kHeight - 1), 0x0000FFu);
    int x = 3, y = 7;
    // MapPoint changes its arguments in place. At the doubled size just left, window point (3, 7)
    // would lie in view pixel (1, 3), so a scale kept from then would show here.
    presenter.MapPoint(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 7) << "one window pixel a view pixel again";
}

// A view whose rows 10 ... 19 are made on request, as a box over the window is: each such row
// is composed in the scratch room it is given, which the next row reuses.
class BoxedView : public platform::ViewRows {
  public:
    // Only a reference is kept, so the surface must outlive this view, and later drawing on it
    // shows through.
    explicit BoxedView(const platform::Surface& under) : under_(under) {}
    int Width() const override { return under_.width; }
    int Height() const override { return under_.height; }
    // The result points either into the surface or at scratch, which needs room for Width()
    // pixels. Outside the box scratch is left untouched, so a caller must read through the
    // returned pointer and not from scratch.
    const uint32_t* Row(int y, uint32_t* scratch) const override {
        const uint32_t* own = under_.pixels.data() + static_cast<size_t>(y) * under_.width;
        if (y < 10 || y >= 20) {
            return own;
        }
        std::fill_n(scratch, under_.width, 0x808080);
        scratch[0] = own[0];  // the box leaves the first column uncovered
        return scratch;
    }
    // This is the surface without the box. In the test below pixel (1, 12) is black here but
    // 0x808080 from Row, so the checks tell which of the two was presented.
    const platform::Surface& Whole() const override { return under_; }

  private:
    const platform::Surface& under_;
};

TEST_F(PresenterOnAWindow, TakesAViewMadeRowByRowAsItIsAndScaled) {
    platform::sdl::ViewPresenter presenter(window_);
    // This pixel is in a row of the box but in its uncovered first column, so it must stay red
    // while its neighbour (1, 12) turns grey.
    view_.At(0, 12) = 0xFF0000;
    view_.At(0, 25) = 0x00FF00;
    BoxedView boxed(view_);
    presenter.Take(boxed, 0, kHeight);
    presenter.Send();
    EXPECT_EQ(Shown(0, 12), 0xFF0000u);
    EXPECT_EQ(Shown(1, 12), 0x808080u);
    EXPECT_EQ(Shown(kWidth - 1, 19), 0x808080u);
    EXPECT_EQ(Shown(0, 25), 0x00FF00u);
    EXPECT_EQ(Shown(1, 20), 0x000000u);

    // Doubled, view row 12 becomes window rows 24 and 25, and view column 0 becomes columns 0 and
    // 1, so grey begins at column 2. The box's last row, 19, ends at window row 39, and row 40 is
    // black again.
    SDL_SetWindowSize(window_, 2 * kWidth, 2 * kHeight);
    presenter.Take(boxed, 0, kHeight);
    presenter.Send();
    EXPECT_EQ(Shown(1, 25), 0xFF0000u);
    EXPECT_EQ(Shown(2, 24), 0x808080u);
    EXPECT_EQ(Shown(2 * kWidth - 1, 39), 0x808080u);
    EXPECT_EQ(Shown(1, 51), 0x00FF00u);
    EXPECT_EQ(Shown(2, 40), 0x000000u);
}

}  // namespace
