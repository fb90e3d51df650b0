// Writes small BMP files in the tests, from pixels given top row first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gfx_test {

struct BmpPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
    // Does not check its arguments: x and y must lie inside the picture, and pixels must hold
    // width * height values.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12. Put32 keeps that order by
// writing the low half first.
inline void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// bits 1, 4 or 8 make a colour table of the picture's colours (at most 2^bits of them).
inline std::vector<unsigned char> MakeBmp(const BmpPicture& picture, int bits,
                                          bool topDown = false) {
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        for (uint32_t p : picture.pixels) {
            // Colours take their index from the order in which they first appear, reading from the
            // top row.
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
                palette.push_back(p);
            }
        }
        // Filled up with black to the full table, so 4 bits give 16 entries however few colours
        // the picture has.
        palette.resize(size_t{1} << bits, 0);
    }
    // Rows are rounded up to whole groups of 32 bits: 13 pixels of 4 bits are 52 bits, which take
    // two groups, or 8 bytes.
    size_t stride = ((static_cast<size_t>(picture.width) * bits + 31) / 32) * 4;
    // The file header takes 14 bytes, the info header 40 and each colour 4. With 4 bits the pixels
    // start at 54 + 64 = 118.
    size_t pixelOffset = 14 + 40 + palette.size() * 4;
    size_t fileSize = pixelOffset + stride * picture.height;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(pixelOffset));
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.width));
    // The sign of the height carries the row order: negative for top row first. It must agree with
    // the order in which the loop below writes the rows.
    Put32(out, static_cast<uint32_t>(topDown ? -picture.height : picture.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<uint32_t>(stride * picture.height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    for (uint32_t p : palette) {
        Put32(out, p);  // blue, green, red, 0
    }
    for (int stored = 0; stored < picture.height; ++stored) {
        int y = topDown ? stored : picture.height - 1 - stored;
        std::vector<unsigned char> row(stride, 0);
        for (int x = 0; x < picture.width; ++x) {
            uint32_t p = picture.At(x, y);
            if (bits <= 8) {
                uint32_t index = static_cast<uint32_t>(
                    std::find(palette.begin(), palette.end(), p) - palette.begin());
                size_t bit = static_cast<size_t>(x) * bits;
                // Pixels fill a byte from its high bits down. With 4 bits, x = 1 starts at bit 4
                // and is shifted by 0, into the low half; with 1 bit, x = 10 is bit 2 of the
                // second byte and is shifted by 5.
                row[bit / 8] |= static_cast<unsigned char>(index << (8 - bits - bit % 8));
            } else {
                // With 32 bits the fourth byte of each pixel keeps the zero the row was filled
                // with.
                size_t at = static_cast<size_t>(x) * (bits / 8);
                row[at] = p & 0xFF;
                row[at + 1] = (p >> 8) & 0xFF;
                row[at + 2] = (p >> 16) & 0xFF;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A picture of `colours` distinct colours in a pattern that tells rows and columns apart.
inline BmpPicture Pattern(int width, int height, int colours) {
    BmpPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A step right adds 3 + y and a step down adds 5 + x, so swapped axes or flipped rows
            // change the picture. A small picture may use fewer than `colours` of them.
            int index = (x * 3 + y * 5 + x * y) % colours;
            // The multiplier is odd, so different indices stay different after the cut to 24 bits.
            picture.pixels.push_back(static_cast<uint32_t>(index * 0x0F1F2F + 0x100000) & 0xFFFFFF);
        }
    }
    return picture;
}

}  // namespace gfx_test
