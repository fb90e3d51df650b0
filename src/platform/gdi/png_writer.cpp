// PNG writing through libpng: 8-bit RGB rows from 0x00RRGGBB pixels.
#include "platform/gdi/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

// Writes the surface row by row, dropping the top byte of each pixel, and returns true only when
// the file was also closed without error. An empty surface is refused before the file is opened,
// so an existing file at that path is left alone.
bool SavePng(const Surface& surface, const std::string& path) {
    if (surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // With no error handlers given, libpng reports a failure in any later call by jumping back
    // here, so this branch also ends a write that fails halfway.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface.width, surface.height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(surface.width) * 3);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            uint32_t p = surface.At(x, y);
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

}  // namespace platform
