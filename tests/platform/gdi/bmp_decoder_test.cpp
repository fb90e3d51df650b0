// BMP decoding: the formats of our resources, and damaged files.
#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "platform/gdi/bmp_decoder.h"

namespace {

using gfx_test::BmpPicture;
using gfx_test::MakeBmp;
using gfx_test::Pattern;

// For up to 8 bits, colours must not exceed 2^bits, or MakeBmp cannot give each one an index.
struct FormatCase {
    const char* name;
    int bits;
    int width, height, colours;
    bool topDown;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpFormatTest : public ::testing::TestWithParam<FormatCase> {};

// A round trip: a known pattern is written as a file, decoded, and compared pixel by pixel from
// the top row, so both row orders must give the same upright picture.
TEST_P(BmpFormatTest, DecodesEveryPixel) {
    const FormatCase& c = GetParam();
    BmpPicture picture = Pattern(c.width, c.height, c.colours);
    std::vector<unsigned char> file = MakeBmp(picture, c.bits, c.topDown);
    platform::Surface out;
    std::string error;
    ASSERT_TRUE(platform::DecodeBmp(file.data(), file.size(), out, &error)) << error;
    // Checked before the loop, which would otherwise read outside a surface of another size.
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_EQ(out.At(x, y), picture.At(x, y)) << "at " << x << "," << y;
        }
    }
}

// Most widths leave a row that needs padding: 13 pixels of 4 bits take 7 bytes of 8, 37 of 1 bit
// take 5 of 8, and 7 of 24 bits take 21 of 24. The odd ones at 4 bits also end in the middle of a
// byte. Only the 32-bit case can do without padding.
INSTANTIATE_TEST_SUITE_P(Bmp, BmpFormatTest,
                         ::testing::Values(FormatCase{"FourBitBottomUp", 4, 13, 7, 16, false},
                                           FormatCase{"FourBitTopDown", 4, 5, 4, 9, true},
                                           FormatCase{"FourBitOddWidth", 4, 1, 3, 2, false},
                                           FormatCase{"OneBit", 1, 37, 3, 2, false},
                                           FormatCase{"EightBit", 8, 9, 6, 200, false},
                                           FormatCase{"TwentyFourBit", 24, 7, 5, 1000, false},
                                           FormatCase{"TwentyFourBitTopDown", 24, 3, 3, 1000, true},
                                           FormatCase{"ThirtyTwoBit", 32, 4, 3, 1000, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Bmp, RunLengthEightBit) {
    // 4 x 2. Bottom row: a run of three 1s, a literal "3 2 2" of which only the first fits,
    // end of line. Top row: a move two pixels right, a run of one 3, end of picture.
    std::vector<unsigned char> file = MakeBmp(Pattern(4, 2, 4), 8);
    file[30] = 1;  // BI_RLE8
    size_t offset = file[10] | (file[11] << 8);
    // Keeps the headers and the colour table and drops the plain pixels, so that the run codes can
    // take their place. The size fields in the headers keep their old values.
    file.resize(offset);
    // Palette entries 1, 2, 3 of the built table are the colours we refer to.
    uint32_t c1 = file[54 + 4] | (file[55 + 4] << 8) | (file[56 + 4] << 16);
    uint32_t c3 = file[54 + 12] | (file[55 + 12] << 8) | (file[56 + 12] << 16);
    // In pairs: 3 1 is the run; 0 3 opens the literal 3 2 2, with a 0 to make its length even; 0 0
    // ends the line; 0 2 moves by the 2 0 that follows; 1 3 is the single pixel; 0 1 ends the
    // picture. The run fills columns 0 to 2, which leaves just column 3 for the literal.
    for (int b : {3, 1, 0, 3, 3, 2, 2, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1}) {
        file.push_back(static_cast<unsigned char>(b));
    }
    platform::Surface out;
    std::string error;
    ASSERT_TRUE(platform::DecodeBmp(file.data(), file.size(), out, &error)) << error;
    EXPECT_EQ(out.At(0, 1), c1);
    EXPECT_EQ(out.At(2, 1), c1);
    EXPECT_EQ(out.At(3, 1), c3) << "first pixel of the literal run";
    // Entry 0 of this table is 0x100000, so a plain 0 shows that skipped pixels are left at zero
    // and not filled with the first colour.
    EXPECT_EQ(out.At(0, 0), 0u) << "skipped by the move";
    EXPECT_EQ(out.At(2, 0), c3);
}

// Every length from zero up to one byte short must be refused with a message. The last row has 6
// bytes of pixels and 2 of padding, so even a file that lacks only padding counts as cut off.
TEST(Bmp, EveryTruncationIsRefusedOrReadSafely) {
    std::vector<unsigned char> file = MakeBmp(Pattern(11, 6, 16), 4);
    for (size_t length = 0; length < file.size(); ++length) {
        // A copy of exactly `length` bytes, so the sanitizer sees any read beyond it.
        std::vector<unsigned char> cut(file.begin(), file.begin() + static_cast<long>(length));
        platform::Surface out;
        std::string error;
        EXPECT_FALSE(platform::DecodeBmp(cut.data(), cut.size(), out, &error)) << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Bmp, LyingHeadersAreRefused) {
    struct Lie {
        const char* what;
        size_t at;
        uint32_t value;
    };
    std::vector<unsigned char> good = MakeBmp(Pattern(6, 4, 16), 4);
    // Each entry overwrites one header field, by its byte offset: 10 pixel offset, 14 info size,
    // 18 width, 22 height, 28 bit count, 30 compression. 0xFFFFFFFA is -6 as a signed width. A
    // width of 5000 needs 2500 bytes a row, while the whole file has 134.
    for (Lie lie : {Lie{"pixel offset past the end", 10, 0x7FFFFFFF},
                    Lie{"huge width", 18, 0x40000000}, Lie{"negative width", 18, 0xFFFFFFFA},
                    Lie{"huge height", 22, 0x7FFFFFFF}, Lie{"zero height", 22, 0},
                    Lie{"wider than the data", 18, 5000}, Lie{"info size past the end", 14, 4000},
                    Lie{"unknown info size", 14, 20}, Lie{"odd bit count", 28, 3},
                    Lie{"unknown compression", 30, 9}, Lie{"RLE8 with 4 bits", 30, 1}}) {
        // A new copy each time, so a refusal is due to this one change and not to an earlier one.
        std::vector<unsigned char> file = good;
        // The bit count is a field of two bytes and the others have four; writing four at 28 would
        // overwrite the compression as well.
        for (int i = 0; i < (lie.at == 28 || lie.at == 30 ? (lie.at == 28 ? 2 : 4) : 4); ++i) {
            file[lie.at + i] = static_cast<unsigned char>(lie.value >> (8 * i));
        }
        platform::Surface out;
        EXPECT_FALSE(platform::DecodeBmp(file.data(), file.size(), out)) << lie.what;
    }
}

TEST(Bmp, ColourIndicesBeyondTheTableAreBlack) {
    std::vector<unsigned char> file = MakeBmp(Pattern(2, 1, 2), 8);
    file[46] = 2;  // two colours used, though the table has room for 256
    // Two bytes are enough here: with 256 colours the pixels start at 54 + 1024 = 1078.
    size_t offset = file[10] | (file[11] << 8);
    file[offset] = 200;
    platform::Surface out;
    ASSERT_TRUE(platform::DecodeBmp(file.data(), file.size(), out));
    EXPECT_EQ(out.At(0, 0), 0u);
}

TEST(Bmp, NotABmp) {
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0,
                                 0,    0,   0,   0,   0,  0,  0,  0,  0, 0, 0};
    platform::Surface out;
    std::string error;
    // These 23 bytes are also too short for the headers, yet the message must be about the kind of
    // file and not about its length.
    EXPECT_FALSE(platform::DecodeBmp(png, sizeof png, out, &error));
    EXPECT_EQ(error, "not a BMP picture");
    // Empty input is refused too, and the error argument may be left out.
    EXPECT_FALSE(platform::DecodeBmp(nullptr, 0, out));
}

}  // namespace
