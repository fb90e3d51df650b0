// The pictures: uncompressed bottom-up 4-bit BMPs with the VGA palette, at the sizes the screens
// lay out, and with the content the screens rely on; the icon: a 32 x 32 16-colour icon file with
// its transparency mask.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "assets/asset_file.h"

namespace {

using asset_file::Bytes;
using asset_file::Le;

struct Picture {
    const char* path;
    int width;
    int height;
};

// The standard 16-colour VGA palette in its Windows order, as (red, green, blue).
constexpr std::uint8_t kVga[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

class Bitmap {
  public:
    explicit Bitmap(const Bytes& b) : bytes_(b) {}
    int Width() const { return static_cast<int>(Le(bytes_, 18, 4)); }
    int Height() const { return static_cast<int>(Le(bytes_, 22, 4)); }
    std::size_t Stride() const { return ((static_cast<std::size_t>(Width()) * 4 + 31) / 32) * 4; }
    // Colour index of the pixel at (x, y), y counted from the top of the picture.
    int At(int x, int y) const {
        std::size_t row = static_cast<std::size_t>(Height() - 1 - y);
        std::uint8_t byte = bytes_.at(Le(bytes_, 10, 4) + row * Stride() + x / 2);
        return x % 2 ? byte & 0x0F : byte >> 4;
    }
    // Share of the pixels of a box whose colour is among `colours`.
    double Share(int x0, int y0, int x1, int y1, std::set<int> colours) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                hits += colours.count(At(x, y)) ? 1 : 0;
        return static_cast<double>(hits) / all;
    }

  private:
    const Bytes& bytes_;
};

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.path;
}

class PictureFile : public testing::TestWithParam<Picture> {};

TEST_P(PictureFile, IsAnUncompressedBottomUpFourBitBmpWithTheVgaPalette) {
    const Picture& p = GetParam();
    Bytes b = asset_file::Read(p.path);
    ASSERT_GE(b.size(), 14u + 40u + 64u) << p.path;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le(b, 2, 4), b.size());
    EXPECT_EQ(Le(b, 14, 4), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(static_cast<std::int32_t>(Le(b, 18, 4)), p.width);
    EXPECT_EQ(static_cast<std::int32_t>(Le(b, 22, 4)), p.height);  // positive: bottom-up
    EXPECT_EQ(Le(b, 26, 2), 1u);                                   // planes
    EXPECT_EQ(Le(b, 28, 2), 4u);                                   // bits per pixel
    EXPECT_EQ(Le(b, 30, 4), 0u);                                   // BI_RGB, no compression
    std::uint32_t colours = Le(b, 46, 4);
    EXPECT_TRUE(colours == 0 || colours == 16);
    std::uint32_t offset = Le(b, 10, 4);
    EXPECT_EQ(offset, 14u + 40u + 64u);
    std::size_t stride = ((static_cast<std::size_t>(p.width) * 4 + 31) / 32) * 4;
    EXPECT_EQ(b.size(), offset + stride * p.height);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(b[54 + 4 * i + 2], kVga[i][0]) << "palette entry " << i;
        EXPECT_EQ(b[54 + 4 * i + 1], kVga[i][1]) << "palette entry " << i;
        EXPECT_EQ(b[54 + 4 * i + 0], kVga[i][2]) << "palette entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFile,
                         testing::Values(Picture{"resources/BACKGROUND_1.bmp", 640, 480},
                                         Picture{"resources/KIDNAME_1.bmp", 640, 480},
                                         Picture{"resources/GRAY_RECT_1.bmp", 260, 20}),
                         [](const testing::TestParamInfo<Picture>& test) {
                             std::string n = test.param.path;
                             return n.substr(10, n.find('.') - 10);
                         });

constexpr int kBlack = 0, kDarkGreen = 2, kNavy = 4, kTeal = 6, kLightGrey = 7, kGrey = 8,
              kGreen = 10, kBlue = 12, kCyan = 14, kWhite = 15;

TEST(Background, IsSkyAboveAndGreyPlainBelowTheMiddle) {
    Bytes b = asset_file::Read("resources/BACKGROUND_1.bmp");
    ASSERT_FALSE(b.empty());
    Bitmap bmp(b);
    // The middle, where the board and the panels stand: sky on top, the plain below.
    EXPECT_GT(bmp.Share(200, 0, 440, 100, {kNavy, kBlue, kTeal, kCyan, kWhite, kLightGrey}), 0.95);
    EXPECT_GT(bmp.Share(200, 300, 440, 480, {kGrey, kLightGrey}), 0.95);
    // The lake on the right is water (the plain has none of its colours), the woods on the
    // left are green.
    EXPECT_GT(bmp.Share(590, 340, 636, 380, {kBlue, kTeal, kCyan, kNavy}), 0.4);
    EXPECT_EQ(bmp.Share(200, 300, 440, 480, {kBlue, kTeal, kCyan, kNavy}), 0.0);
    EXPECT_GT(bmp.Share(0, 250, 120, 330, {kDarkGreen, kGreen, kBlack}), 0.5);
}

TEST(NamePicture, LeavesThePlaceOfTheNameBoxPlain) {
    Bytes b = asset_file::Read("resources/KIDNAME_1.bmp");
    ASSERT_FALSE(b.empty());
    Bitmap bmp(b);
    // The name dialog (94 x 38 pixels with its frame) sits at picture point (420, 276): its
    // place has a white rim two pixels wide on its edge and one plain colour inside.
    EXPECT_EQ(bmp.Share(420, 276, 514, 278, {kWhite}), 1.0);
    EXPECT_EQ(bmp.Share(420, 312, 514, 314, {kWhite}), 1.0);
    EXPECT_EQ(bmp.Share(420, 276, 422, 314, {kWhite}), 1.0);
    EXPECT_EQ(bmp.Share(512, 276, 514, 314, {kWhite}), 1.0);
    EXPECT_EQ(bmp.Share(422, 278, 512, 312, {kNavy}), 1.0);
    // Around it the picture is black with the board in the middle.
    EXPECT_EQ(bmp.At(2, 2), kBlack);
    EXPECT_EQ(bmp.At(637, 477), kBlack);
    EXPECT_GT(bmp.Share(80, 130, 560, 350, {kBlue}), 0.5);
}

TEST(ScratchBitmap, IsGreyAllOver) {
    Bytes b = asset_file::Read("resources/GRAY_RECT_1.bmp");
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(Bitmap(b).Share(0, 0, 260, 20, {kLightGrey}), 1.0);
}

// The icon file of its time: a directory of one 32 x 32 16-colour image, the image's header (its
// height counts the colour and the mask rows), the VGA palette, 32 colour rows of 16 bytes and 32
// mask rows of 4 bytes, bottom row first.
TEST(Icon, IsA16ColourIconWithItsMask) {
    Bytes b = asset_file::Read("resources/ICON_1.ico");
    ASSERT_EQ(b.size(), 766u);
    EXPECT_EQ(Le(b, 0, 2), 0u);
    EXPECT_EQ(Le(b, 2, 2), 1u);  // an icon
    EXPECT_EQ(Le(b, 4, 2), 1u);  // one image
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16);            // colours
    EXPECT_EQ(Le(b, 14, 4), 744u);  // the image's bytes
    EXPECT_EQ(Le(b, 18, 4), 22u);   // where they start
    EXPECT_EQ(Le(b, 22, 4), 40u);
    EXPECT_EQ(Le(b, 26, 4), 32u);
    EXPECT_EQ(Le(b, 30, 4), 64u);
    EXPECT_EQ(Le(b, 36, 2), 4u);
    EXPECT_EQ(Le(b, 38, 4), 0u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(b[62 + 4 * i + 2], kVga[i][0]) << "palette entry " << i;
        EXPECT_EQ(b[62 + 4 * i + 1], kVga[i][1]) << "palette entry " << i;
        EXPECT_EQ(b[62 + 4 * i + 0], kVga[i][2]) << "palette entry " << i;
    }
}

TEST(Icon, ShowsSeveralColouredBlocksAndTheDesktopAroundThem) {
    Bytes b = asset_file::Read("resources/ICON_1.ico");
    ASSERT_EQ(b.size(), 766u);
    const std::size_t colours = 126, mask = colours + 32 * 16;
    std::set<int> used;
    int clear = 0, clearButColoured = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int row = 31 - y;
            const int pair = b[colours + row * 16 + x / 2];
            const int index = x % 2 ? pair & 0x0F : pair >> 4;
            const bool seeThrough = (b[mask + row * 4 + x / 8] >> (7 - x % 8)) & 1;
            if (seeThrough) {
                ++clear;
                clearButColoured += index != 0;  // a set colour there would invert the desktop
            } else {
                used.insert(index);
            }
        }
    }
    EXPECT_GE(used.size(), 6u);
    // The four empty cells of the stack of blocks, 8 x 8 each, show the desktop.
    EXPECT_EQ(clear, 4 * 64);
    EXPECT_EQ(clearButColoured, 0);
}

}  // namespace
