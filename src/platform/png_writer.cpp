// PNG writing through libpng's simplified interface.
#include "platform/core/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {

bool SavePng(const Surface& surface, const std::string& path) {
    // The pixel count must match exactly, since the loop fills and libpng reads width * height * 3
    // bytes.
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() != static_cast<size_t>(surface.width) * surface.height) {
        return false;
    }
    std::vector<unsigned char> rgb(surface.pixels.size() * 3);
    for (size_t i = 0; i < surface.pixels.size(); ++i) {
        uint32_t p = surface.pixels[i];
        // Red, green and blue come from bits 16-23, 8-15 and 0-7; the top byte is dropped.
        // 0x00FF8040 becomes FF 80 40.
        rgb[3 * i] = static_cast<unsigned char>(p >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(p >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(p);
    }
    png_image image;
    // libpng requires the structure zeroed before its version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 means rows without padding.
    int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace platform
