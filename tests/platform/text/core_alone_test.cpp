// The core on its own, with a device of plain stand-ins: text laid out from a rasteriser whose
// faces are made of boxes, so that every size, origin and pixel is known. The program links the
// core and nothing of any device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/device.h"
#include "platform/gdi/canvas.h"
#include "platform/multimedia/audio_output.h"
#include "platform/text/font_cache.h"

namespace {

using gfx_test::Canvas;

// The box face: ascent 3/4 em, descent 1/4 em. Small letters and the space advance 1/2 em,
// capitals 3/4 em, "." 1/4 em. Each character is a box as wide as its advance (whole pixels) from
// the baseline up to the ascent, fully covered; its rightmost column is covered just under half.
// "W" reaches two pixels past its advance. The family "Missing" is not there.
class BoxRasteriser : public platform::GlyphRasteriser {
  public:
    int coverageCalls = 0;

    bool Proportions(const platform::FontFace& face, platform::FaceProportions& p) override {
        if (face.family == "Missing") {
            return false;
        }
        p.ascent = 0.75;
        p.descent = 0.25;
        return true;
    }

    bool Rasterise(const platform::FontFace& face, platform::PixelSize size,
                   std::u32string_view run, bool coverage,
                   std::vector<platform::Glyph>& glyphs) override {
        if (face.family == "Missing") {
            return false;
        }
        coverageCalls += coverage ? 1 : 0;
        glyphs.clear();
        for (char32_t c : run) {
            platform::Glyph g;
            const double em = c == U'.' ? 0.25 : (c >= U'A' && c <= U'Z') ? 0.75 : 0.5;
            g.advance = em * size.across;
            if (coverage) {
                g.width = static_cast<int>(g.advance) + (c == U'W' ? 2 : 0);
                g.height = static_cast<int>(0.75 * size.down + 0.5);
                g.top = -g.height;
                g.coverage.assign(static_cast<size_t>(g.width * g.height), 255);
                for (int row = 0; row < g.height && g.width > 0; ++row) {
                    g.coverage[static_cast<size_t>(row * g.width + g.width - 1)] = 127;
                }
            }
            glyphs.push_back(std::move(g));
        }
        return true;
    }
};

class SilentAudio : public platform::AudioOutput {
  public:
    bool PlayEffect(const platform::EffectRequest&) override { return false; }
    void AwaitEffect(uint32_t, const std::function<void()>&) override {}
    bool EffectPlaying() override { return false; }
    void StopEffect() override {}
    MCIERROR LoadSong(const std::string&, double) override { return 0; }
    MCIERROR StartSong() override { return 0; }
    bool SongPlaying() override { return false; }
    MCIERROR UnloadSong() override { return 0; }
};

class StandInDevice : public platform::Device {
  public:
    bool PresentsLive() const override { return false; }
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }
    uint32_t ReadClock() override { return ++clock_; }
    bool NextEvent(platform::DeviceEvent&, platform::WaitMode, uint32_t) override { return false; }
    void Present(const platform::Surface&, bool, int, int) override {}
    void HoldFrame() override {}
    void SleepUntil(uint32_t tick) override { clock_ = tick; }
    void SetTitle(const std::string&) override {}
    void SetIcon(const platform::Surface&) override {}
    void ShowMainWindow(bool) override {}
    void ShowDesktop() override {}
    platform::AudioOutput& Audio() override { return audio_; }
    platform::GlyphRasteriser& Glyphs() override { return glyphs_; }
    BoxRasteriser& Boxes() { return glyphs_; }

  private:
    uint32_t clock_ = 0;
    SilentAudio audio_;
    BoxRasteriser glyphs_;
};

StandInDevice& Device() {
    static StandInDevice* device = [] {
        auto* d = new StandInDevice;
        platform::InstallDevice(d);
        return d;
    }();
    return *device;
}

HFONT Font(const char* face, int width, int height) {
    return CreateFont(height, width, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
}

LONG Extent(const char* face, int width, int height, const char* text) {
    Device();
    Canvas canvas(4, 4);
    HFONT font = Font(face, width, height);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint(canvas.dc(), text, static_cast<int>(std::strlen(text)), &size));
    EXPECT_EQ(size.cy, height);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return size.cx;
}

// A width asked of a TrueType face is its weighted average of the small letters and the space
// (here 1/2 em); of a bitmap face of the original desktop, the mean of the 52 letters (5/8 em).
// Without a width the face keeps its proportions: a 20-pixel cell is a 20-pixel em.
TEST(CoreText, SizesByTheAverageOfTheFaceKind) {
    struct Case {
        const char* face;
        int width, height;
        const char* text;
        LONG extent;
    } cases[] = {
        {"Arial", 5, 20, "a", 5},             // 10 pixels per em across
        {"Arial", 5, 20, "A", 8},             // 7.5, rounded
        {"Arial", 8, 20, "aA", 20},           // 16 per em: 8 + 12
        {"MS Sans Serif", 5, 20, "a", 4},     // 8 per em across: 4
        {"MS Sans Serif", 5, 20, "A", 6},     // 6
        {"MS Sans Serif", 10, 13, "aA", 20},  // 16 per em: 8 + 12
        {"Arial", 0, 20, "aA", 25},           // 20 per em: 10 + 15
        {"Missing", 5, 20, "aA", 0},          // nothing stands in: no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.text + " " + std::to_string(c.width));
        EXPECT_EQ(Extent(c.face, c.width, c.height, c.text), c.extent);
    }
}

// Each character stands where the unrounded sum of the advances before it, rounded, puts it; the
// run is as wide as the rounded sum of all of them.
TEST(CoreText, OriginsAreTheRoundedSumsOfTheAdvances) {
    Device();
    HFONT font = Font("Arial", 5, 20);  // "." advances 2.5 pixels
    platform::SizedFont& sized = platform::FontFor(*font);
    platform::LaidOutRun run = platform::LayOut(sized, U"....a");
    EXPECT_EQ(run.origins, (std::vector<int>{0, 3, 5, 8, 10}));
    EXPECT_EQ(run.width, 15);
    EXPECT_EQ(sized.baseline, 15);
    DeleteObject(font);
}

// The cell is filled with the background; a pixel is text where coverage is at least half;
// nothing of a character leaves the run's cells, and the glyphs stand on the baseline.
TEST(CoreText, DrawsCoverageOnTheBaselineInsideTheCells) {
    Device();
    Canvas canvas(40, 24, gfx_test::kGreen);
    HFONT font = Font("Arial", 2, 8);  // 4 pixels per em across, 8 down: baseline 6
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkColor(canvas.dc(), RGB(255, 255, 255));
    // The cell: x 3 to 7 ("a" advances 2, "W" 3), y 2 to 9. Each box is 6 rows high, from the
    // baseline (y 8) up. "a" at x 3: its second column is under half covered. "W" at x 5: its
    // box, 5 wide, is cut at the cell's end.
    ASSERT_TRUE(TextOut(canvas.dc(), 3, 2, "aW", 2));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    const std::vector<std::string> expected = {
        "gggggggggggg", "gggggggggggg",                                  // above the cell
        "ggg#.###gggg", "ggg#.###gggg", "ggg#.###gggg", "ggg#.###gggg",  // the ascent
        "ggg#.###gggg", "ggg#.###gggg",                                  //
        "ggg.....gggg", "ggg.....gggg",                                  // the descent
        "gggggggggggg",                                                  // below the cell
    };
    std::vector<std::string> picture = canvas.Picture();
    for (size_t y = 0; y < expected.size(); ++y) {
        EXPECT_EQ(picture[y].substr(0, 12), expected[y]) << "row " << y;
    }
}

// A character is asked of the rasteriser once for each font, however often it is drawn.
TEST(CoreText, EachCharacterIsRasterisedOnce) {
    Device();
    Canvas canvas(80, 40);
    // A font of its own each time the test runs in the process, so that nothing is known of it.
    static int runs = 0;
    HFONT font = Font("Arial", 3, 11 + runs++);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    const int before = Device().Boxes().coverageCalls;
    TextOut(canvas.dc(), 0, 0, "aA.W", 4);
    TextOut(canvas.dc(), 0, 0, "W.Aa", 4);
    TextOut(canvas.dc(), 0, 0, "aa", 2);
    EXPECT_EQ(Device().Boxes().coverageCalls - before, 1);
    TextOut(canvas.dc(), 0, 0, "ab", 2);
    EXPECT_EQ(Device().Boxes().coverageCalls - before, 2);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

}  // namespace
