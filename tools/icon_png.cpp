// Makes a desktop icon of the given size from the program's 32 x 32 icon bitmap, as a PNG file.
//   icon_png ICON.bmp SIZE OUT.png
// Larger sizes repeat each pixel a whole number of times (nearest neighbour), so that the blocks
// keep their hard edges; a size that is no whole multiple (48) gets the largest whole scale,
// centred on the icon's own background colour. Smaller sizes average the pixels they cover.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/bmp_decoder.h"
#include "platform/gdi/png_writer.h"

namespace {

uint32_t Average(const platform::Surface& from, int left, int top, int step) {
    uint32_t sum[3] = {0, 0, 0};
    for (int y = top; y < top + step; ++y) {
        for (int x = left; x < left + step; ++x) {
            const uint32_t p = from.At(x, y);
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
        }
    }
    const uint32_t count = static_cast<uint32_t>(step * step);
    // Rounded to the nearest value.
    const auto channel = [&](int i) { return (sum[i] + count / 2) / count; };
    return (channel(0) << 16) | (channel(1) << 8) | channel(2);
}

platform::Surface Scaled(const platform::Surface& icon, int size) {
    platform::Surface out;
    if (size < icon.width) {
        const int step = icon.width / size;
        out.Resize(size, size, 0);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                out.At(x, y) = Average(icon, x * step, y * step, step);
            }
        }
        return out;
    }
    const int scale = size / icon.width;
    const int margin = (size - icon.width * scale) / 2;
    out.Resize(size, size, icon.At(0, 0));
    for (int y = 0; y < icon.height * scale; ++y) {
        for (int x = 0; x < icon.width * scale; ++x) {
            out.At(margin + x, margin + y) = icon.At(x / scale, y / scale);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_png ICON.bmp SIZE OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    platform::Surface icon;
    std::string error;
    if (!platform::DecodeBmp(bytes.data(), bytes.size(), icon, &error)) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (icon.width != icon.height) {
        std::fprintf(stderr, "icon_png: %s is not square\n", argv[1]);
        return 1;
    }
    const int size = std::atoi(argv[2]);
    // Downscaling averages whole blocks, so a smaller size must divide the icon's.
    if (size <= 0 || size > 1024 || (size < icon.width && icon.width % size != 0)) {
        std::fprintf(stderr, "icon_png: cannot make a %s-pixel icon from a %d-pixel one\n", argv[2],
                     icon.width);
        return 1;
    }
    if (!platform::SavePng(Scaled(icon, size), argv[3])) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
