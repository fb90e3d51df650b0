// The desktop icons at 16 to 256 pixels and the scalable one, pixel by pixel against the program's
// 32 x 32 icon and its mask: whole multiples repeat each pixel, transparent where the mask is set;
// the 48 is the icon scaled by one and a half (no padding); the 16 averages each 2 x 2 block with
// its transparency; the SVG drawn at 32 and 256 pixels is the icon again.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/sound_files.h"
#include "support/source_tree.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An 8-bit RGBA PNG file; empty when it is not one.
Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return picture;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
        return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        picture.pixels.push_back((static_cast<uint32_t>(rgba[i + 3]) << 24) | (rgba[i] << 16) |
                                 (rgba[i + 1] << 8) | rgba[i + 2]);
    return picture;
}

Picture Icon(int size) {
    return ReadPng(std::string(KELVANE_ICON_DIR) + "/" + std::to_string(size) + "x" +
                   std::to_string(size) + "/kelvane.png");
}

// The icon file as made for its time: a 22-byte directory, the 40-byte image header, 16 palette
// entries (blue, green, red, 0), 32 colour rows of 16 bytes and 32 mask rows of 4 bytes, both
// bottom row first; a set mask bit lets the desktop through.
Picture ReadIconArt() {
    const support::Bytes b = support::ReadBytes(support::SourcePath("resources/ICON_1.ico"));
    Picture art;
    if (b.size() != 766)
        return art;
    art.width = art.height = 32;
    art.pixels.resize(32 * 32);
    const size_t palette = 22 + 40, colours = palette + 64, mask = colours + 32 * 16;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int row = 31 - y;
            const unsigned char pair = b[colours + row * 16 + x / 2];
            const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const bool seeThrough = (b[mask + row * 4 + x / 8] >> (7 - x % 8)) & 1;
            const size_t at = palette + 4 * index;
            const uint32_t rgb = (b[at + 2] << 16) | (b[at + 1] << 8) | b[at];
            art.pixels[y * 32 + x] = seeThrough ? 0u : 0xFF000000u | rgb;
        }
    }
    return art;
}

class Icons : public testing::Test {
  protected:
    void SetUp() override {
        art_ = ReadIconArt();
        ASSERT_EQ(art_.width, 32);
        // The blocks are opaque, the four empty cells of the stack transparent.
        int clear = 0;
        for (uint32_t p : art_.pixels)
            clear += (p >> 24) == 0;
        ASSERT_EQ(clear, 4 * 64);
    }
    Picture art_;
};

TEST_F(Icons, WholeMultiplesRepeatEachPixelWithItsTransparency) {
    for (int scale : {1, 2, 4, 8}) {
        const Picture out = Icon(32 * scale);
        ASSERT_EQ(out.width, 32 * scale);
        ASSERT_EQ(out.height, 32 * scale);
        int wrong = 0, clear = 0;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                wrong += out.At(x, y) != art_.At(x / scale, y / scale);
                clear += (out.At(x, y) >> 24) == 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "at " << 32 * scale << " pixels";
        EXPECT_EQ(clear, 4 * 64 * scale * scale) << "at " << 32 * scale << " pixels";
    }
}

// Mixes the art's pixels (x, y, weight) as a scaled icon does: colours weighted by their opacity,
// each value rounded to the nearest.
uint32_t Mix(const Picture& art, const std::vector<std::array<int, 3>>& parts) {
    int total = 0, alpha = 0, channel[3] = {0, 0, 0};
    for (const auto& [x, y, weight] : parts) {
        const uint32_t p = art.At(x, y);
        const int a = weight * static_cast<int>(p >> 24);
        total += weight;
        alpha += a;
        for (int c = 0; c < 3; ++c)
            channel[c] += a * static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
    }
    if (alpha == 0)
        return 0;
    uint32_t mixed = static_cast<uint32_t>((alpha + total / 2) / total) << 24;
    for (int c = 0; c < 3; ++c)
        mixed |= static_cast<uint32_t>((channel[c] + alpha / 2) / alpha) << (16 - 8 * c);
    return mixed;
}

TEST_F(Icons, The48IsTheIconScaledByOneAndAHalf) {
    const Picture out = Icon(48);
    ASSERT_EQ(out.width, 48);
    ASSERT_EQ(out.height, 48);
    // Along each side, pixel 3k shows the art's pixel 2k, 3k + 2 its pixel 2k + 1, and 3k + 1 half
    // of each.
    const auto sources = [](int o) {
        const int k = o / 3;
        switch (o % 3) {
            case 0:
                return std::vector<std::pair<int, int>>{{2 * k, 2}};
            case 2:
                return std::vector<std::pair<int, int>>{{2 * k + 1, 2}};
            default:
                return std::vector<std::pair<int, int>>{{2 * k, 1}, {2 * k + 1, 1}};
        }
    };
    int wrong = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            std::vector<std::array<int, 3>> parts;
            for (auto [sy, wy] : sources(y))
                for (auto [sx, wx] : sources(x))
                    parts.push_back({sx, sy, wx * wy});
            wrong += out.At(x, y) != Mix(art_, parts);
        }
    }
    EXPECT_EQ(wrong, 0);
    // Not padded: the bottom row of blocks reaches the corners, the empty top-left cell is clear.
    EXPECT_EQ(out.At(0, 47), 0xFF000000u);
    EXPECT_EQ(out.At(47, 47), 0xFF000000u);
    EXPECT_EQ(out.At(0, 0), 0u);
}

TEST_F(Icons, The16AveragesEachBlockOfFourWithItsTransparency) {
    const Picture out = Icon(16);
    ASSERT_EQ(out.width, 16);
    ASSERT_EQ(out.height, 16);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            wrong += out.At(x, y) != Mix(art_, {{2 * x, 2 * y, 1},
                                                {2 * x + 1, 2 * y, 1},
                                                {2 * x, 2 * y + 1, 1},
                                                {2 * x + 1, 2 * y + 1, 1}});
    EXPECT_EQ(wrong, 0);
    // Numbers the art fixes: the empty corner is clear; the block at (8, 8) takes a white
    // highlight and three black outline pixels.
    EXPECT_EQ(out.At(0, 0), 0u);
    EXPECT_EQ(out.At(8, 8), 0xFF404040u);
}

TEST_F(Icons, TheScalableIconDrawsAsTheIcon) {
    const std::string svg = std::string(KELVANE_ICON_DIR) + "/scalable/kelvane.svg";
    ASSERT_TRUE(std::filesystem::exists(svg));
    support::ScratchFolder folder("svg");
    for (int size : {32, 256}) {
        const std::string png =
            (folder.Path() / ("drawn" + std::to_string(size) + ".png")).string();
        const std::string command = "rsvg-convert -w " + std::to_string(size) + " -h " +
                                    std::to_string(size) + " -o '" + png + "' '" + svg + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Picture drawn = ReadPng(png);
        ASSERT_EQ(drawn.width, size);
        ASSERT_EQ(drawn.height, size);
        const int scale = size / 32;
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint32_t expected = art_.At(x / scale, y / scale);
                const uint32_t got = drawn.At(x, y);
                // A transparent pixel's colour does not count.
                wrong += (expected >> 24) == 0 ? (got >> 24) != 0 : got != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "drawn at " << size << " pixels";
    }
}

}  // namespace
