// PNG writing: the file read back has the surface's pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/headless/png_writer.h"

namespace {

// Saves a surface as a PNG and reads it back with libpng's simplified interface, so the check does
// not rely on the code that wrote the file. The few odd pixels, one in each primary colour, would
// reveal swapped channels or flipped rows. The second test covers the failures.
TEST(PngWriter, WritesThePixelsOfTheSurface) {
    platform::Surface surface;
    surface.Resize(5, 3, 0x123456);
    surface.At(0, 0) = 0xFF0000;
    surface.At(4, 2) = 0x0000FF;
    surface.At(2, 1) = 0x00FF00;
    // The process id keeps test runs going on at the same time from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kelvane_png_" + std::to_string(getpid()) + ".png"))
                           .string();
    ASSERT_TRUE(platform::SavePng(surface, path));

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set between the two read calls, so libpng converts to three packed bytes per pixel whatever
    // the file holds.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 5u);
    ASSERT_EQ(image.height, 3u);
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    std::filesystem::remove(path);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Pixel (2, 1) starts at byte (1 * 5 + 2) * 3 = 21.
            const unsigned char* p = &rgb[(y * 5 + x) * 3];
            uint32_t pixel = (p[0] << 16) | (p[1] << 8) | p[2];
            EXPECT_EQ(pixel, surface.At(x, y)) << x << "," << y;
        }
    }
}

TEST(PngWriter, ReportsAFileItCannotWrite) {
    platform::Surface surface;
    surface.Resize(2, 2, 0);
    EXPECT_FALSE(platform::SavePng(surface, "/nonexistent-directory/out.png"));
    // An empty surface has no pixels to save and must fail too.
    EXPECT_FALSE(platform::SavePng(platform::Surface(), "/tmp/empty.png"));
}

}  // namespace
