// The desktop icons at 16 to 256 pixels, pixel by pixel against the 32 x 32 icon bitmap: the
// larger ones repeat each pixel a whole number of times, the 48 holds the icon once on its black
// ground, the 16 averages each 2 x 2 block.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/bmp_decoder.h"
#include "support/sound_files.h"
#include "support/source_tree.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An 8-bit RGB PNG file; empty when it is not one.
Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
        return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    return picture;
}

Picture Icon(int size) {
    return ReadPng(std::string(KELVANE_ICON_DIR) + "/" + std::to_string(size) + "x" +
                   std::to_string(size) + "/kelvane.png");
}

class Icons : public testing::Test {
  protected:
    void SetUp() override {
        const support::Bytes bmp = support::ReadBytes(support::SourcePath("resources/ICON_1.bmp"));
        std::string error;
        ASSERT_TRUE(platform::DecodeBmp(bmp.data(), bmp.size(), icon_, &error)) << error;
        ASSERT_EQ(icon_.width, 32);
        ASSERT_EQ(icon_.height, 32);
    }
    platform::Surface icon_;
};

TEST_F(Icons, LargerSizesRepeatEachPixelAWholeNumberOfTimes) {
    for (int scale : {1, 2, 4, 8}) {
        const Picture out = Icon(32 * scale);
        ASSERT_EQ(out.width, 32 * scale);
        ASSERT_EQ(out.height, 32 * scale);
        int wrong = 0;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                wrong += out.At(x, y) != icon_.At(x / scale, y / scale);
            }
        }
        EXPECT_EQ(wrong, 0) << "at " << 32 * scale << " pixels";
    }
}

TEST_F(Icons, The48HoldsTheIconOnceOnItsBlackGround) {
    const Picture out = Icon(48);
    ASSERT_EQ(out.width, 48);
    ASSERT_EQ(out.height, 48);
    int wrong = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const bool inside = x >= 8 && x < 40 && y >= 8 && y < 40;
            const uint32_t expected = inside ? icon_.At(x - 8, y - 8) : 0x000000u;
            wrong += out.At(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Icons, The16AveragesEachBlockOfFour) {
    const Picture out = Icon(16);
    ASSERT_EQ(out.width, 16);
    ASSERT_EQ(out.height, 16);
    // The top-left corner is black ground; the block at (8, 8) holds a block's white outline
    // corner and three of its black gaps.
    EXPECT_EQ(out.At(0, 0), 0x000000u);
    ASSERT_EQ(icon_.At(17, 17), 0xFFFFFFu);
    ASSERT_EQ(icon_.At(16, 16), 0x000000u);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            for (int shift : {16, 8, 0}) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (icon_.At(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                const int got = static_cast<int>((out.At(x, y) >> shift) & 0xFF);
                // Rounded to the nearest level.
                wrong += got != (sum + 2) / 4;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(out.At(8, 8), 0x404040u);
}

}  // namespace
