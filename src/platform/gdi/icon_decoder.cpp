// Icon decoding: the icon directory, then the image's colour rows (read as a BMP picture of half
// the stored height) and its one-bit mask rows after them.
#include "platform/gdi/icon_decoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/bmp_decoder.h"

namespace platform {
namespace {

// Turns an icon file, or a plain BMP, into a surface of 0xAARRGGBB pixels. DecodeIcon checks every
// offset and size with Has before it reads through them, then wraps the header, palette and colour
// rows as a BMP in memory so that DecodeBmp can do the colour work. Only after that does it walk
// the mask rows and set each pixel's alpha, because the mask pass rewrites pixels that DecodeBmp
// has already put in place.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t U16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

bool Fail(std::string* error, const char* reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

// Compares by subtraction because offset + count could wrap around; the first test keeps size -
// offset from going below zero.
bool Has(std::size_t size, std::size_t offset, std::size_t count) {
    return offset <= size && count <= size - offset;
}

}  // namespace

bool DecodeIcon(const unsigned char* data, std::size_t size, Surface& out, std::string* error) {
    out = Surface();
    if (data != nullptr && size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (!DecodeBmp(data, size, out, error)) {
            return false;
        }
        for (uint32_t& pixel : out.pixels) {
            pixel |= kOpaque;
        }
        return true;
    }
    if (data == nullptr || !Has(size, 0, kDirectorySize + kEntrySize) || U16(data) != 0 ||
        U16(data + 2) != 1 || U16(data + 4) == 0) {
        return Fail(error, "not an icon file");
    }
    // Only the first directory entry is used; its bytes 8 to 15 give the image's length and its
    // offset from the start of the file.
    const unsigned char* entry = data + kDirectorySize;
    const std::size_t imageSize = U32(entry + 8);
    const std::size_t imageOffset = U32(entry + 12);
    // At least 40 bytes are needed because the header fields are read below, before any further
    // size check.
    if (!Has(size, imageOffset, imageSize) || imageSize < 40) {
        return Fail(error, "icon image outside the file");
    }
    const unsigned char* image = data + imageOffset;
    const uint32_t infoSize = U32(image);
    const int32_t width = static_cast<int32_t>(U32(image + 4));
    const int32_t storedHeight = static_cast<int32_t>(U32(image + 8));
    const uint32_t bits = U16(image + 14);
    const uint32_t coloursUsed = U32(image + 32);
    // The stored height counts the colour rows and the mask rows; both are stored bottom-up.
    if (infoSize != 40 || width <= 0 || width > 256 || storedHeight <= 0 || storedHeight > 512 ||
        storedHeight % 2 != 0 || U32(image + 16) != 0) {
        return Fail(error, "unsupported icon image");
    }
    const int32_t height = storedHeight / 2;
    // A count of 0 means the full palette for the depth, so 4 bits give 16 entries; deeper images
    // have none.
    const std::size_t paletteEntries =
        bits <= 8 ? (coloursUsed != 0 ? coloursUsed : (std::size_t{1} << bits)) : 0;
    if (paletteEntries > 256) {
        return Fail(error, "unsupported icon image");
    }
    const std::size_t colourStart = infoSize + 4 * paletteEntries;
    // Both strides round up to whole 4-byte units. A 32x32 image at 4 bits with a full palette has
    // colourStart 40 + 64 = 104, colour rows of 16 bytes, maskStart 104 + 16 * 32 = 616 and mask
    // rows of 4 bytes, so it needs 744 bytes.
    const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t maskStart = colourStart + colourStride * height;
    if (!Has(imageSize, maskStart, maskStride * height)) {
        return Fail(error, "icon image truncated");
    }
    // The colour rows as a BMP picture of their own: a file header before the image's header,
    // whose height is halved so that the mask rows are not read as colours.
    std::vector<unsigned char> bmp(kFileHeaderSize + maskStart);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(&bmp[2], static_cast<uint32_t>(bmp.size()));
    Put32(&bmp[10], static_cast<uint32_t>(kFileHeaderSize + colourStart));
    std::copy(image, image + maskStart, bmp.begin() + kFileHeaderSize);
    // Must follow the copy, which brings in the stored height and would overwrite this value.
    Put32(&bmp[kFileHeaderSize + 8], static_cast<uint32_t>(height));
    if (!DecodeBmp(bmp.data(), bmp.size(), out, error)) {
        out = Surface();
        return false;
    }
    for (int32_t y = 0; y < height; ++y) {
        const unsigned char* mask = image + maskStart + maskStride * (height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, bit 5.
            const bool seeThrough = ((mask[x >> 3] >> (7 - (x & 7))) & 1) != 0;
            uint32_t& pixel = out.At(x, y);
            pixel = seeThrough ? 0u : (pixel | kOpaque);
        }
    }
    return true;
}

}  // namespace platform
