// Icon decoding: a 16-colour icon with its mask, a plain BMP as an opaque icon, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bmp_builder.h"
#include "platform/gdi/icon_decoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds a small icon file byte by byte, decodes it, and checks the result pixel by pixel. The
// little-endian writers feed MakeIcon, while SeeThrough and PaletteColour serve both as the recipe
// for its bytes and as the expected answer. The damage table reuses the same good file and alters
// it so that the decoder has one thing to refuse in each run, which makes the field offsets in
// that table depend on the order in which MakeIcon writes.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 4 x 3 icon of 16 colours: pixel (x, y) has palette colour (x + 4 y) % 16; the mask lets the
// desktop through at (0, 0), (3, 0) and the whole bottom row. Palette entry i is (i * 16, i, 255 -
// i) as red, green, blue.
constexpr int kW = 4, kH = 3;
bool SeeThrough(int x, int y) {
    return (y == 0 && (x == 0 || x == 3)) || y == 2;
}
uint32_t PaletteColour(int i) {
    return (static_cast<uint32_t>(i * 16) << 16) | (static_cast<uint32_t>(i) << 8) |
           static_cast<uint32_t>(255 - i);
}

// The image part is built first because the directory must state its size. It holds a 40-byte
// header, 16 palette entries of 4 bytes, three colour rows and three mask rows of 4 bytes each: 40
// + 64 + 12 + 12 = 128 bytes, so the whole file has 150.
Bytes MakeIcon() {
    Bytes image;
    Put32(image, 40);
    Put32(image, kW);
    // An icon's header counts the colour rows and the mask rows together, so three visible rows
    // are stored as a height of 6.
    Put32(image, 2 * kH);
    Put16(image, 1);
    Put16(image, 4);
    for (int i = 0; i < 6; ++i) {
        Put32(image, 0);  // compression, sizes, resolution, colours used, important
    }
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = PaletteColour(i);
        // Palette entries are stored blue first with a zero fourth byte. Entry 5 is 0x5005FA and
        // goes out as FA 05 50 00.
        image.push_back(static_cast<unsigned char>(c));
        image.push_back(static_cast<unsigned char>(c >> 8));
        image.push_back(static_cast<unsigned char>(c >> 16));
        image.push_back(0);
    }
    for (int y = kH - 1; y >= 0; --y) {  // colour rows, bottom-up, 4 bytes each
        // Two pixels share a byte, the left one in the high half. Row 1 has the colours 4, 5, 6, 7
        // and becomes 0x45, 0x67, followed by two bytes of padding up to the 4-byte row.
        image.push_back(static_cast<unsigned char>((((0 + 4 * y) % 16) << 4) | ((1 + 4 * y) % 16)));
        image.push_back(static_cast<unsigned char>((((2 + 4 * y) % 16) << 4) | ((3 + 4 * y) % 16)));
        image.push_back(0);
        image.push_back(0);
    }
    for (int y = kH - 1; y >= 0; --y) {  // mask rows, bottom-up, 4 bytes each
        unsigned char bits = 0;
        for (int x = 0; x < kW; ++x) {
            if (SeeThrough(x, y)) {
                // The leftmost pixel is the highest bit. Row 0 gives 0x80 | 0x10 = 0x90, row 1
                // gives 0 and row 2 gives 0xF0.
                bits = static_cast<unsigned char>(bits | (0x80 >> x));
            }
        }
        image.push_back(bits);
        image.push_back(0);
        image.push_back(0);
        image.push_back(0);
    }
    Bytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.push_back(kW);
    file.push_back(kH);
    file.push_back(16);
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 4);
    Put32(file, static_cast<uint32_t>(image.size()));
    // The image starts right after the 6-byte directory header and its single 16-byte entry.
    Put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

TEST(IconDecoder, ColoursWhereTheMaskIsClearTransparentWhereItIsSet) {
    const Bytes file = MakeIcon();
    platform::Surface out;
    std::string error;
    ASSERT_TRUE(platform::DecodeIcon(file.data(), file.size(), out, &error)) << error;
    ASSERT_EQ(out.width, kW);
    ASSERT_EQ(out.height, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // A see-through pixel must be zero in its colour bytes as well as its alpha, even
            // though the file stores a palette colour there.
            const uint32_t expected =
                SeeThrough(x, y) ? 0u : 0xFF000000u | PaletteColour((x + 4 * y) % 16);
            EXPECT_EQ(out.At(x, y), expected) << "at " << x << "," << y;
        }
    }
}

// Without a mask no pixel can be transparent, so each one must carry full alpha over the picture's
// colour. The call also leaves out the error argument.
TEST(IconDecoder, APlainBmpIsAnOpaqueIcon) {
    gfx_test::BmpPicture picture = gfx_test::Pattern(5, 4, 16);
    const Bytes file = gfx_test::MakeBmp(picture, 4, false);
    platform::Surface out;
    ASSERT_TRUE(platform::DecodeIcon(file.data(), file.size(), out));
    ASSERT_EQ(out.width, 5);
    ASSERT_EQ(out.height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(out.At(x, y), 0xFF000000u | picture.At(x, y)) << "at " << x << "," << y;
        }
    }
}

// Each damage at its limit: one byte short of what the file needs fails, the whole file reads.
struct Damage {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*apply)(Bytes&);
};
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.what;
}

// Offsets below 22 hit the directory: 2 is the type, 4 the image count, 14 the image size, 18 the
// image offset. From 22 on they hit the image header, where 7 is the top byte of the width, 8 the
// stored height, 16 the compression and 32 the number of colours used. The two bytes written there
// make 0x0101 = 257 colours.
const Damage damages[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"directory only", [](Bytes& b) { b.resize(6); }},
    {"one byte short of the last mask row", [](Bytes& b) { b.pop_back(); }},
    {"not an icon directory", [](Bytes& b) { b[2] = 2; }},
    {"no image", [](Bytes& b) { b[4] = 0; }},
    {"image offset past the end", [](Bytes& b) { b[18] = 0xFF; }},
    {"image size past the end",
     [](Bytes& b) {
         b[14] = 0xFF;
         b[15] = 0xFF;
     }},
    {"odd stored height", [](Bytes& b) { b[22 + 8] = 2 * kH + 1; }},
    {"compressed image", [](Bytes& b) { b[22 + 16] = 2; }},
    {"huge width", [](Bytes& b) { b[22 + 7] = 0x7F; }},
    {"colour table larger than 256",
     [](Bytes& b) {
         b[22 + 33] = 0x01;
         b[22 + 32] = 0x01;
     }},
};

class DamagedIcon : public ::testing::TestWithParam<Damage> {};

// Each run damages its own fresh copy. A refusal must give a message and leave the surface at
// width 0.
TEST_P(DamagedIcon, IsRefusedWithAReason) {
    Bytes file = MakeIcon();
    GetParam().apply(file);
    platform::Surface out;
    std::string error;
    EXPECT_FALSE(platform::DecodeIcon(file.data(), file.size(), out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.width, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so spaces are dropped and each word gets a capital: "no image" becomes NoImage.
INSTANTIATE_TEST_SUITE_P(Files, DamagedIcon, ::testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& test) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = test.param.what; *c != '\0'; ++c) {
                                 if (*c == ' ') {
                                     upper = true;
                                 } else {
                                     name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

}  // namespace
