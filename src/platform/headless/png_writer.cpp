// PNG writing through libpng: 8-bit RGB rows from 0x00RRGGBB pixels, or RGBA rows from 0xAARRGGBB.
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {

bool Save(const Surface& surface, const std::string& path, bool alpha) {
    // Refused before fopen, so an empty surface does not truncate a file already at `path`.
    if (surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports a failure in the later calls by jumping back to this setjmp, which then
    // returns nonzero and leads to the cleanup. The null test must come first, since png_jmpbuf
    // needs a valid `png`.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface.width, surface.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t channels = alpha ? 4 : 3;
    // One row buffer serves the whole picture; a width of 10 takes 30 bytes as RGB or 40 with
    // alpha.
    std::vector<png_byte> row(static_cast<size_t>(surface.width) * channels);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            uint32_t p = surface.At(x, y);
            png_byte* out = &row[x * channels];
            // Shifts fix the byte order whatever the machine's own: 0x80112233 is written as 11 22
            // 33, then 80 when alpha is kept.
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
            if (alpha) {
                out[3] = static_cast<png_byte>(p >> 24);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes what is still buffered, so a write error may show only here and must count as
    // a failed save.
    return std::fclose(file) == 0;
}

}  // namespace

bool SavePng(const Surface& surface, const std::string& path) {
    return Save(surface, path, false);
}

bool SavePngWithAlpha(const Surface& surface, const std::string& path) {
    return Save(surface, path, true);
}

}  // namespace platform
