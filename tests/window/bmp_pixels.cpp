/*
 * Decodes a 4-bit BMP from the resources folder into top-down 0x00RRGGBB pixels by looking up each
 * nibble in the palette. Every refusal returns the Picture at its defaults, with width and height
 * 0.
 */
#include "bmp_pixels.h"

#include <fstream>
#include <iterator>

#include "support/source_tree.h"

namespace {

uint32_t Le32(const std::vector<unsigned char>& d, size_t at) {
    // The top byte is widened first, since 0x80 or more shifted by 24 would not fit an int.
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

}  // namespace

Picture ReadResourcePicture(const std::string& name) {
    Picture picture;
    std::ifstream file(support::SourcePath("resources/" + name + ".bmp"), std::ios::binary);
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    // The minimum is 54 header bytes plus 16 palette entries of 4 bytes. An unreadable file yields
    // no bytes and stops here, before a fixed offset is read.
    if (d.size() < 54 + 64 || d[0] != 'B' || d[1] != 'M' || (d[28] | d[29] << 8) != 4) {
        return picture;
    }
    const uint32_t offset = Le32(d, 10);
    const int width = static_cast<int>(Le32(d, 18));
    const int height = static_cast<int>(Le32(d, 22));
    const size_t palette = 14 + Le32(d, 14);
    // Rows are padded to 4 bytes: width 10 takes 40 bits, so (40 + 31) / 32 = 2 words, or 8 bytes.
    const size_t stride = ((static_cast<size_t>(width) * 4 + 31) / 32) * 4;
    if (width <= 0 || height <= 0 || offset + stride * height > d.size()) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + stride * (height - 1 - y);  // stored bottom-up
        for (int x = 0; x < width; ++x) {
            const unsigned char pair = d[row + x / 2];
            const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const size_t entry = palette + 4 * index;  // blue, green, red, reserved
            picture.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint32_t>(d[entry + 2] << 16 | d[entry + 1] << 8 | d[entry]);
        }
    }
    return picture;
}
