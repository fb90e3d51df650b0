// Makes the desktop's icons from the program's icon (32 x 32 in 16 colours with its mask):
//   make_icon ICON.ico SIZE OUT.png   a PNG with transparency of SIZE x SIZE pixels
//   make_icon ICON.ico svg OUT.svg    the scalable icon: one square for each of the icon's pixels
// Every size is scaled by area: each pixel of the new size takes the icon's pixels under it, each
// as much as it covers, the colours weighted by their opacity. Whole multiples of 32 therefore
// repeat each pixel (the blocks keep their hard edges), 16 averages each 2 x 2 block, and 48 keeps
// two of every three rows and columns crisp with a blend of two pixels between them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/icon_decoder.h"
#include "platform/headless/png_writer.h"

namespace {

// How much of the side of output pixel `out` (of `size` pixels) lies over source pixel `in` (of
// `from` pixels), on a grid common to both: source pixel i spans [i * size, (i + 1) * size),
// output pixel o spans [o * from, (o + 1) * from).
int64_t Overlap(int in, int out, int from, int size) {
    const int64_t lo = std::max<int64_t>(int64_t{in} * size, int64_t{out} * from);
    const int64_t hi = std::min<int64_t>(int64_t{in + 1} * size, int64_t{out + 1} * from);
    return hi > lo ? hi - lo : 0;
}

platform::Surface Scaled(const platform::Surface& icon, int size) {
    platform::Surface out;
    out.Resize(size, size, 0);
    const int from = icon.width;
    const int64_t whole = int64_t{from} * from;  // an output pixel's area on the common grid
    for (int oy = 0; oy < size; ++oy) {
        for (int ox = 0; ox < size; ++ox) {
            int64_t alpha = 0;
            int64_t colour[3] = {0, 0, 0};
            for (int y = oy * from / size; y < from && y * size < (oy + 1) * from; ++y) {
                const int64_t dy = Overlap(y, oy, from, size);
                for (int x = ox * from / size; x < from && x * size < (ox + 1) * from; ++x) {
                    const int64_t weight = dy * Overlap(x, ox, from, size);
                    const uint32_t p = icon.At(x, y);
                    const int64_t a = weight * (p >> 24);
                    alpha += a;
                    colour[0] += a * ((p >> 16) & 0xFF);
                    colour[1] += a * ((p >> 8) & 0xFF);
                    colour[2] += a * (p & 0xFF);
                }
            }
            if (alpha == 0) {
                continue;  // wholly transparent
            }
            // Rounded to the nearest value.
            const auto channel = [&](int i) {
                return static_cast<uint32_t>((colour[i] + alpha / 2) / alpha);
            };
            const uint32_t a = static_cast<uint32_t>((alpha + whole / 2) / whole);
            out.At(ox, oy) = (a << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    }
    return out;
}

// The scalable icon: each horizontal run of one opaque colour as a rectangle on the icon's grid.
bool SaveSvg(const platform::Surface& icon, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                 icon.width, icon.height, icon.width, icon.height);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width;) {
            const uint32_t p = icon.At(x, y);
            int end = x + 1;
            while (end < icon.width && icon.At(end, y) == p) {
                ++end;
            }
            if ((p >> 24) != 0) {
                std::fprintf(file,
                             "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n",
                             x, y, end - x, p & 0xFFFFFFu);
            }
            x = end;
        }
    }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: make_icon ICON.ico SIZE OUT.png | make_icon ICON.ico svg OUT.svg\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    platform::Surface icon;
    std::string error;
    if (!platform::DecodeIcon(bytes.data(), bytes.size(), icon, &error)) {
        std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (icon.width != icon.height) {
        std::fprintf(stderr, "make_icon: %s is not square\n", argv[1]);
        return 1;
    }
    if (std::string(argv[2]) == "svg") {
        if (!SaveSvg(icon, argv[3])) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 1024) {
        std::fprintf(stderr, "make_icon: cannot make a %s-pixel icon\n", argv[2]);
        return 1;
    }
    if (!platform::SavePngWithAlpha(Scaled(icon, size), argv[3])) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
