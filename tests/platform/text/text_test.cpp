// Text: cell height and average width of the fonts asked for, opaque cells, code page 1252.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/gdi/canvas.h"
#include "platform/sdl/font_finder.h"
#include "platform/text/code_page.h"
#include "platform/text/font_cache.h"

namespace {

using gfx_test::Canvas;

// The helper takes the width first, while CreateFont takes the height first. A positive height
// asks for the height of the whole cell, and the width is the average character width.
HFONT BoldArial(int width, int height) {
    return CreateFont(height, width, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

SIZE Extent(HDC dc, const char* text) {
    // Starting from -1 keeps a call that writes nothing from passing as an extent of 0, which is a
    // valid answer for empty text.
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size));
    return size;
}

struct CellCase {
    int width, height;
};

// GoogleTest finds this by its name and argument type and prints a failing case as 9x16 instead of
// as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class BoldArialTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(BoldArialTest, CellIsTheHeightAskedFor) {
    Canvas canvas(4, 4);
    HFONT font = BoldArial(GetParam().width, GetParam().height);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    EXPECT_EQ(Extent(canvas.dc(), "HALL OF FAME").cy, GetParam().height);
    // Empty text has no width but still the full height of the cell.
    EXPECT_EQ(Extent(canvas.dc(), "").cy, GetParam().height);
    EXPECT_EQ(Extent(canvas.dc(), "").cx, 0);
    // The old font goes back into the context before the new one is deleted, because GDI doesn't
    // delete a font properly while it is selected. The other tests keep the same order.
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

// A character's advance, from a run of ten of it (a single character's extent is rounded).
double Advance(HDC dc, char c) {
    // An advance of 5.37 gives a run of 53.7, rounded to 54, and so 5.4, where a single character
    // would give 5. The error is at most 0.05 instead of 0.5.
    std::string ten(10, c);
    return Extent(dc, ten.c_str()).cx / 10.0;
}

// The average character width as dialog base units are measured: the mean advance of the 52
// letters A-Z and a-z.
double MeanLetterAdvance(HDC dc) {
    double total = 0;
    for (int i = 0; i < 26; ++i) {
        total += Advance(dc, static_cast<char>('A' + i)) + Advance(dc, static_cast<char>('a' + i));
    }
    return total / 52;
}

// A TrueType face's average character width: the small letters and the space, weighted by the
// traditional letter frequencies per thousand.
double WeightedAverageWidth(HDC dc) {
    // The 26 weights add up to 834, and the 166 of the space makes them 1000, the divisor below. A
    // changed weight has to be balanced by another, or the average is off.
    const int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                             56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    double total = 166 * Advance(dc, ' ');
    for (int i = 0; i < 26; ++i) {
        total += weights[i] * Advance(dc, static_cast<char>('a' + i));
    }
    return total / 1000;
}

TEST_P(BoldArialTest, AverageCharacterWidthIsTheWidthAskedFor) {
    Canvas canvas(4, 4);
    HFONT font = BoldArial(GetParam().width, GetParam().height);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // An advance is off by at most 0.05 through rounding, and a weighted mean of them by no more,
    // so 0.1 leaves room for that and little else.
    EXPECT_NEAR(WeightedAverageWidth(canvas.dc()), GetParam().width, 0.1);
    // The capitals and small letters of a TrueType face average wider than that.
    EXPECT_GT(MeanLetterAdvance(canvas.dc()), GetParam().width * 1.2);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST_P(BoldArialTest, OpaqueCellHoldsOnlyTextAndBackground) {
    const int x = 3, y = 4;
    const char* text = "YOUR SCORE: 1000";
    Canvas canvas(520, 32, gfx_test::kGreen);
    HFONT font = BoldArial(GetParam().width, GetParam().height);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextAlign(canvas.dc(), TA_LEFT | TA_TOP);
    SetTextColor(canvas.dc(), PALETTERGB(255, 255, 255));
    SetBkColor(canvas.dc(), PALETTERGB(0, 0, 191));
    SIZE size = Extent(canvas.dc(), text);
    EXPECT_TRUE(TextOut(canvas.dc(), x, y, text, static_cast<int>(std::strlen(text))));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);

    // The cell has to end inside the canvas, or its right part would be cut off and the pixel
    // counts below would cover only some of the text.
    ASSERT_LT(x + size.cx, canvas.surface().width);
    int textPixels = 0, backPixels = 0;
    for (int py = 0; py < canvas.surface().height; ++py) {
        for (int px = 0; px < canvas.surface().width; ++px) {
            uint32_t p = canvas.At(px, py);
            bool inCell = px >= x && px < x + size.cx && py >= y && py < y + size.cy;
            // The cell is half open: it starts at (3, 4), and column x + size.cx and row y +
            // size.cy are already outside.
            if (!inCell) {
                ASSERT_EQ(p, gfx_test::kGreen) << "outside the cell at " << px << "," << py;
                continue;
            }
            // Only the two exact colours are accepted, 0x0000BF being blue 191. A blended edge
            // pixel would fail, so the text must be drawn without smoothing.
            ASSERT_TRUE(p == 0xFFFFFFu || p == 0x0000BFu) << "at " << px << "," << py;
            (p == 0xFFFFFFu ? textPixels : backPixels)++;
        }
    }
    // More text pixels than columns means more than one a column on average, which a single thin
    // line could not reach.
    EXPECT_GT(textPixels, size.cx);  // there is text
    EXPECT_GT(backPixels, textPixels);
    // Sixteen characters, capitals wider than the average.
    EXPECT_GT(size.cx, GetParam().width * 12);
    EXPECT_LT(size.cx, GetParam().width * 26);
}

INSTANTIATE_TEST_SUITE_P(Text, BoldArialTest,
                         ::testing::Values(CellCase{9, 16}, CellCase{7, 18}, CellCase{14, 22},
                                           CellCase{4, 11}, CellCase{5, 30}, CellCase{20, 12},
                                           CellCase{8, 18}, CellCase{10, 15}, CellCase{15, 25}),
                         [](const auto& test) {
                             // The name ends up in the test's own, as in
                             // CellIsTheHeightAskedFor/9x16. It must be unique and made of letters
                             // and digits, which is why an "x" stands between the numbers.
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

TEST(Text, WiderFontsGiveWiderText) {
    Canvas canvas(4, 4);
    // Starting from 0, the first comparison also shows that the narrowest font gives some width.
    LONG previous = 0;
    for (int width : {6, 9, 12, 15}) {
        HFONT font = BoldArial(width, 18);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        LONG cx = Extent(canvas.dc(), "Hit the 'D' key").cx;
        EXPECT_GT(cx, previous) << "width " << width;
        previous = cx;
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

TEST(Text, TransparentModeLeavesTheBackground) {
    Canvas canvas(60, 20, gfx_test::kGreen);
    HFONT font = BoldArial(9, 16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    // SetBkMode returns the mode it replaces, so this also checks that a new context starts out
    // opaque.
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    TextOut(canvas.dc(), 0, 0, "Mo", 2);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    // All pixels of the canvas are gathered. White would mean that the cell was filled, and any
    // other colour that an edge was blended with the green.
    std::set<uint32_t> colours(canvas.surface().pixels.begin(), canvas.surface().pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{gfx_test::kGreen, gfx_test::kBlack}));
}

TEST(Text, DefaultContextColoursAreBlackOnWhite) {
    Canvas canvas(60, 20, gfx_test::kGreen);
    HFONT font = BoldArial(9, 16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // No colour or mode is set before this call, so the picture shows the context's defaults.
    TextOut(canvas.dc(), 0, 0, "W", 1);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    // The corner belongs to the cell but lies above the ink of the letter, so it shows the
    // background colour.
    EXPECT_EQ(canvas.At(0, 0), gfx_test::kWhite);
    std::set<uint32_t> colours(canvas.surface().pixels.begin(), canvas.surface().pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{gfx_test::kGreen, gfx_test::kWhite, gfx_test::kBlack}));
}

TEST(Text, OnlyTheGivenLengthIsDrawn) {
    Canvas canvas(4, 4);
    HFONT font = BoldArial(9, 16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SIZE two{}, all{};
    // The length alone ends the text: two characters of "F1-help" measure the same as "F1", with
    // no search for a terminator.
    GetTextExtentPoint(canvas.dc(), "F1-help", 2, &two);
    GetTextExtentPoint(canvas.dc(), "F1", 2, &all);
    EXPECT_EQ(two.cx, all.cx);
    // A negative length is refused and does not stand for "up to the terminator", as it does in
    // some other Windows text calls.
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, "x", -1));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST(Text, CodePage1252CharactersAreDrawn) {
    Canvas canvas(4, 4);
    HFONT font = BoldArial(9, 16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // "é" and "€" have glyphs of their own, unlike an unknown character.
    EXPECT_EQ(Extent(canvas.dc(), "\xE9").cx, Extent(canvas.dc(), "e").cx);
    EXPECT_GT(Extent(canvas.dc(), "\x80").cx, 0);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

// Where the screens' columns meet: a text run is as wide as its characters' advances, summed
// unrounded. The help's "  Swap two blocks" (x 20, 10 x 15) ends at its points column, x 200;
// "'O'ptions" (x 342, 9 x 16) fills its hot spot to x 422; the hall of fame's heading (x 208,
// 14 x 22) leaves its panel (x 192 to 440) margins of 16 and 14.
TEST(Text, RunsEndAtTheLayoutsColumns) {
    // The extents are the end column less the start: 200 - 20 = 180, 422 - 342 = 80 and 440 - 14 -
    // 208 = 218. They are compared exactly, since rounding each advance by itself could shift the
    // end by up to half a pixel a character, more than 8 pixels over the 17 characters of the
    // first text.
    struct Case {
        const char* text;
        int width, height;
        int extent;
    } cases[] = {
        {"  Swap two blocks", 10, 15, 200 - 20},
        {"'O'ptions", 9, 16, 422 - 342},
        {"HALL OF FAME", 14, 22, 440 - 14 - 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Canvas canvas(4, 4);
        HFONT font = BoldArial(c.width, c.height);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        EXPECT_EQ(Extent(canvas.dc(), c.text).cx, c.extent);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

TEST(Text, SameFaceAndSizeShareOneFont) {
    HFONT a = BoldArial(9, 16);
    HFONT b = BoldArial(9, 16);
    HFONT c = BoldArial(7, 18);
    const platform::SizedFont& fa = platform::FontFor(*a);
    EXPECT_TRUE(fa.valid);
    // Addresses are compared, not contents: two handles of the same face and size must lead to the
    // very same cached object.
    EXPECT_EQ(&fa, &platform::FontFor(*b));
    EXPECT_NE(&fa, &platform::FontFor(*c));
    // The 9 x 16 font is lower than the 7 x 18 one yet larger across, so the horizontal size
    // follows the width asked for and not the height.
    EXPECT_GT(fa.size.across, platform::FontFor(*c).size.across);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(c);
}

TEST(Text, DialogFaceIsLiberationSansRegular) {
    HFONT dialog =
        CreateFont(13, 6, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    const platform::SizedFont& sized = platform::FontFor(*dialog);
    // The sized font carries the family that was found for the face, not the name that was asked
    // for.
    EXPECT_EQ(sized.face.family, "Liberation Sans");
    std::string file = platform::FindFontFile(sized.face.family, false, false);
    // Only part of the file name is looked for, because the folder differs between systems.
    EXPECT_NE(file.find("LiberationSans-Regular"), std::string::npos) << file;
    EXPECT_FALSE(platform::FindFontFile("Arial", true, false).empty());
    DeleteObject(dialog);
}

TEST(Text, DialogFontsHaveTheirBaseUnitWidth) {
    // "MS Sans Serif" at 8 points: 13-pixel cells 6 wide; at 9 points 15-pixel cells 7 wide.
    struct Case {
        int height, width, weight;
    };
    for (Case c : {Case{13, 6, FW_NORMAL}, Case{13, 6, FW_BOLD}, Case{15, 7, FW_BOLD}}) {
        // The trace packs height and weight into one number: 13 pixels at normal weight, 400,
        // shows as 13400, and 15 pixels bold, 700, as 15700.
        SCOPED_TRACE(c.height * 1000 + c.weight);
        Canvas canvas(4, 4);
        HFONT font = CreateFont(c.height, c.width, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        // For this face the width asked for is the plain mean of the 52 letters. For bold Arial it
        // is the weighted average of the small letters and the space, and the mean of the letters
        // is over a fifth larger.
        EXPECT_NEAR(MeanLetterAdvance(canvas.dc()), c.width, 0.1);
        SIZE size = Extent(canvas.dc(), "Cancel");
        EXPECT_EQ(size.cy, c.height);
        // Six letters of about average width must come to between five and seven widths: for the
        // 6-pixel font, 31 to 41 pixels.
        EXPECT_GT(size.cx, 5 * c.width);
        EXPECT_LT(size.cx, 7 * c.width);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

TEST(Text, WithoutAWidthTheFaceKeepsItsProportions) {
    // A height alone: the letters of bold Arial average 0.61 of its em, 0.55 of its cell.
    Canvas canvas(4, 4);
    // A width of 0 asks for no particular width and leaves it to follow from the height.
    HFONT font = BoldArial(0, 23);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // The expected mean is 23 * 0.549 = 12.6 pixels, and anything from about 12.0 to 13.2 passes.
    EXPECT_NEAR(MeanLetterAdvance(canvas.dc()), 23 * 0.549, 0.6);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST(Text, ClippedTextStaysInsideItsRectangle) {
    Canvas canvas(120, 24, gfx_test::kGreen);
    HFONT font = BoldArial(9, 16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkColor(canvas.dc(), RGB(255, 255, 255));
    const char* text = "WWWWWWWWWW";
    // The rectangle holds columns 10 to 49 and rows 4 to 13. The text starts at (2, 2) in a cell
    // 16 high, and ten wide letters run well past column 50, so the clipping has to cut on all
    // four sides.
    RECT room{10, 4, 50, 14};
    EXPECT_TRUE(ExtTextOut(canvas.dc(), 2, 2, ETO_CLIPPED, &room, text, 10));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    int ink = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 120; ++x) {
            bool inside = x >= 10 && x < 50 && y >= 4 && y < 14;
            uint32_t p = canvas.At(x, y);
            if (!inside) {
                ASSERT_EQ(p, gfx_test::kGreen) << x << "," << y;
            } else {
                ASSERT_NE(p, gfx_test::kGreen) << x << "," << y;  // the opaque cell
                ink += p == gfx_test::kBlack;
            }
        }
    }
    // The rectangle has 40 * 10 = 400 pixels, so over a tenth of it must be ink.
    EXPECT_GT(ink, 40);
    // Clipping without a rectangle to clip to is refused.
    EXPECT_FALSE(ExtTextOut(canvas.dc(), 0, 0, ETO_CLIPPED, nullptr, text, 1));
}

TEST(CodePage, BytesToUnicodeAndBack) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
        const char* utf8;
    };
    // From 0x80 to 0x9F the code page departs from Unicode, as with 0x80 for U+20AC, while 0xE9
    // and 0xFF equal their code points. The cases cover both, and UTF-8 lengths of one, two and
    // three bytes.
    for (Case c : {Case{'A', U'A', "A"}, Case{0xE9, U'\u00E9', "\xC3\xA9"},
                   Case{0x80, U'\u20AC', "\xE2\x82\xAC"}, Case{0x9F, U'\u0178', "\xC5\xB8"},
                   Case{0x96, U'\u2013', "\xE2\x80\x93"}, Case{0xFF, U'\u00FF', "\xC3\xBF"}}) {
        char byte = static_cast<char>(c.byte);
        EXPECT_EQ(platform::Cp1252ToUnicode(c.byte), c.unicode);
        EXPECT_EQ(platform::Cp1252ToUtf8(&byte, 1), c.utf8);
        EXPECT_EQ(platform::UnicodeToCp1252(c.unicode), c.byte);
    }
    // The five bytes the code page leaves unassigned are drawn as their C1 controls, but a C1
    // control typed is no character of the code page.
    const std::set<int> unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int b = 0; b < 256; ++b) {
        const bool assigned = unassigned.count(b) == 0;
        if (!assigned) {
            EXPECT_EQ(platform::Cp1252ToUnicode(static_cast<unsigned char>(b)), char32_t(b));
        }
        // The way back is not a plain inverse: 0x81 becomes U+0081, which returns as '?', while an
        // assigned byte such as 0x80 goes to U+20AC and returns as 0x80.
        EXPECT_EQ(
            platform::UnicodeToCp1252(platform::Cp1252ToUnicode(static_cast<unsigned char>(b))),
            assigned ? b : '?')
            << b;
    }
    const char control = '\x81';
    EXPECT_EQ(platform::Cp1252ToUtf8(&control, 1), "\xC2\x81");
    // The conversion for titles differs from the plain one here: an unassigned byte becomes '?',
    // where Cp1252ToUtf8 keeps it as a control character.
    EXPECT_EQ(platform::Cp1252ToTitleUtf8("\x81\x8D\x8F\x90\x9D"), "?????");
    // A character with no place in the code page also becomes '?', so a caller can't tell it from
    // a question mark that was typed.
    EXPECT_EQ(platform::UnicodeToCp1252(U'\u4E2D'), '?');
}

}  // namespace
