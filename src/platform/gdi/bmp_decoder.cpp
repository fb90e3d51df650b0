// BMP decoding: file header, info header, colour table, then the pixel rows.
#include "platform/gdi/bmp_decoder.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Both limits are needed: two sides of 16384 pass the first but give four times the allowed pixel
// count, while 8192 by 8192 just fits. They also keep the later casts to int lossless.
constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;

// Reads little-endian numbers from a buffer it does not own. U8, U16 and U32 check no bounds, so a
// caller has to ask Has for the range first.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t offset, std::size_t count) const {
        // Subtracting instead of adding offset and count avoids overflow with huge values. With
        // 100 bytes, offset 90 allows a count of 10 but not 11.
        return offset <= size_ && count <= size_ - offset;
    }
    uint32_t U8(std::size_t at) const { return data_[at]; }
    uint32_t U16(std::size_t at) const { return data_[at] | (data_[at + 1] << 8); }
    uint32_t U32(std::size_t at) const {
        return data_[at] | (data_[at + 1] << 8) | (data_[at + 2] << 16) |
               (static_cast<uint32_t>(data_[at + 3]) << 24);
    }
    std::size_t Size() const { return size_; }
    const unsigned char* Data() const { return data_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
};

// One channel of a bit-field pixel, widened to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // Finds the lowest run of set bits: 0x03E0 gives shift 5 and bits 5. A zero mask must leave
    // early, since the search for a set bit would never end; its channel then reads as 0.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (mask == 0) {
            return;
        }
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0) {
            ++bits;
        }
    }
    uint32_t Get(uint32_t value) const {
        if (bits == 0) {
            return 0;
        }
        // Only the run of bits that starts at the lowest set bit counts: a mask with gaps must not
        // carry its upper bits into the other channels.
        const uint64_t run = (uint64_t{1} << bits) - 1;
        // A full 32-bit mask makes bits 32, which is why the run is built in 64 bits.
        uint32_t v = static_cast<uint32_t>((value >> shift) & run);
        if (bits >= 8) {
            // Wide channels keep their top eight bits: ten bits of 1023 become 255.
            return v >> (bits - 8);
        }
        // Spread the few bits over 0 ... 255.
        uint32_t max = (1u << bits) - 1;
        // Adding half of max rounds to nearest. For five bits max is 31, so 31 becomes 255 and 16
        // becomes (4080 + 15) / 31 = 132.
        return (v * 255 + max / 2) / max;
    }
};

bool Fail(std::string* error, const char* reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

// The common form of both header kinds. DecodeBmp makes height positive and keeps the row order in
// topDown, so later code need not look at the sign.
struct Header {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t coloursUsed = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    Channel red, green, blue;
};

// Follows two-byte commands until the end mark, the last row or the end of the data. Pixels that
// are skipped or never reached keep the black that DecodeBmp filled in, and data that stops early
// leaves a partial picture rather than an error.
void DecodeRle(const Reader& in, std::size_t at, const Header& h,
               const std::array<uint32_t, 256>& palette, Surface& out) {
    int64_t x = 0, y = 0;  // y counts rows as stored (bottom-up unless top-down)
    auto put = [&](uint32_t index) {
        // Pixels outside the picture are dropped, but x still advances, so an overlong run does
        // not spill into the next row.
        if (x < h.width && y < h.height) {
            int64_t row = h.topDown ? y : h.height - 1 - y;
            out.At(static_cast<int>(x), static_cast<int>(row)) = palette[index & 0xFF];
        }
        ++x;
    };
    bool four = h.compression == kRle4;
    while (in.Has(at, 2) && y < h.height) {
        uint32_t count = in.U8(at), value = in.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                // In the 4-bit form one byte holds two alternating colours, high half first: count
                // 5 with value 0x12 gives 1, 2, 1, 2, 1.
                put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // move
            if (!in.Has(at, 2)) {
                return;
            }
            // Both offsets are unsigned, so a move goes only right and onward through the stored
            // rows.
            x += in.U8(at);
            y += in.U8(at + 1);
            at += 2;
        } else {  // a literal run of `value` pixels, padded to 16 bits
            std::size_t bytes = four ? (value + 1) / 2 : value;
            if (!in.Has(at, bytes)) {
                return;
            }
            for (uint32_t i = 0; i < value; ++i) {
                uint32_t byte = in.U8(at + (four ? i / 2 : i));
                put(four ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte);
            }
            // The padding is skipped but not required to be present. Five 4-bit pixels take 3
            // bytes, and at advances by 4.
            at += (bytes + 1) & ~static_cast<std::size_t>(1);
        }
    }
}

}  // namespace

// Checks the headers, builds the colour table, then decodes into out as 0xRRGGBB pixels. On
// failure it returns false and, if error is not null, sets the reason; out stays untouched unless
// the failure is truncated pixel rows, which leaves it empty.
bool DecodeBmp(const unsigned char* data, std::size_t size, Surface& out, std::string* error) {
    Reader in(data, size);
    // 18 bytes cover the 14-byte file header and the size field of the info header, the two things
    // read before the header kind is known.
    if (data == nullptr || !in.Has(0, 18) || data[0] != 'B' || data[1] != 'M') {
        return Fail(error, "not a BMP picture");
    }
    std::size_t pixelOffset = in.U32(10);
    uint32_t infoSize = in.U32(14);
    Header h;
    if (infoSize == 12) {
        if (!in.Has(14, 12)) {
            return Fail(error, "BMP header truncated");
        }
        // This short header has unsigned 16-bit sides, so its rows are always bottom-up, and its
        // colour entries have no fourth byte.
        h.width = in.U16(18);
        h.height = in.U16(20);
        h.bits = in.U16(24);
        h.paletteEntrySize = 3;
    } else if (infoSize >= 40 && infoSize <= 4096) {
        if (!in.Has(14, infoSize)) {
            return Fail(error, "BMP header truncated");
        }
        h.width = static_cast<int32_t>(in.U32(18));
        // The sign matters: a negative height marks rows stored from the top down.
        h.height = static_cast<int32_t>(in.U32(22));
        h.bits = in.U16(28);
        h.compression = in.U32(30);
        h.coloursUsed = in.U32(46);
    } else {
        return Fail(error, "unknown BMP header");
    }
    h.paletteOffset = 14 + infoSize;
    if (h.height < 0) {
        // In 64 bits even the lowest 32-bit value can be negated; the size check below then
        // rejects it.
        h.height = -h.height;
        h.topDown = true;
    }
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide ||
        h.width * h.height > kMaxPixels) {
        return Fail(error, "BMP size out of range");
    }

    bool indexed = h.bits == 1 || h.bits == 4 || h.bits == 8;
    bool validCompression = h.compression == kRgb || (h.compression == kRle8 && h.bits == 8) ||
                            (h.compression == kRle4 && h.bits == 4) ||
                            (h.compression == kBitfields && (h.bits == 16 || h.bits == 32));
    if (!(indexed || h.bits == 16 || h.bits == 24 || h.bits == 32) || !validCompression) {
        return Fail(error, "unsupported BMP format");
    }
    if (h.compression == kBitfields) {
        // The masks follow a 40-byte header, or sit inside a larger one.
        std::size_t masks = 14 + 40;
        if (!in.Has(masks, 12)) {
            return Fail(error, "BMP header truncated");
        }
        h.red = Channel(in.U32(masks));
        h.green = Channel(in.U32(masks + 4));
        h.blue = Channel(in.U32(masks + 8));
        if (infoSize == 40) {
            h.paletteOffset += 12;
        }
    } else if (h.bits == 16) {
        // Without masks, 16-bit pixels have five bits per channel and the top bit is ignored.
        h.red = Channel(0x7C00);
        h.green = Channel(0x03E0);
        h.blue = Channel(0x001F);
    } else if (h.bits == 32) {
        h.red = Channel(0x00FF0000);
        h.green = Channel(0x0000FF00);
        h.blue = Channel(0x000000FF);
    }

    // Colour table; entries missing from a short file, and indices beyond the table, are black.
    std::array<uint32_t, 256> palette{};
    if (indexed) {
        uint32_t entries = 1u << h.bits;
        // Zero means a full table, and a larger count is ignored, so the loop never goes past the
        // 256 entries of palette.
        if (h.coloursUsed != 0 && h.coloursUsed < entries) {
            entries = h.coloursUsed;
        }
        for (uint32_t i = 0; i < entries; ++i) {
            std::size_t at = h.paletteOffset + i * h.paletteEntrySize;
            if (!in.Has(at, 3)) {
                break;
            }
            // Entries are stored blue, green, red; any fourth byte is ignored.
            palette[i] = (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at);
        }
    }

    if (pixelOffset >= size) {
        return Fail(error, "BMP pixel data missing");
    }
    out.Resize(static_cast<int>(h.width), static_cast<int>(h.height), 0x000000);
    if (h.compression == kRle8 || h.compression == kRle4) {
        DecodeRle(in, pixelOffset, h, palette, out);
        return true;
    }

    // Rows are padded to a multiple of 4 bytes: five 24-bit pixels need 15 bytes, and (120 + 31) /
    // 32 * 4 gives 16.
    int64_t stride = ((h.width * h.bits + 31) / 32) * 4;
    // This one check covers every row, since the loops below index the data directly without
    // asking again.
    if (!in.Has(pixelOffset, static_cast<std::size_t>(stride * h.height))) {
        out = Surface();
        return Fail(error, "BMP pixel data truncated");
    }
    for (int64_t stored = 0; stored < h.height; ++stored) {
        const unsigned char* row = data + pixelOffset + stored * stride;
        // Bottom-up pictures are flipped here: with height 3, stored row 0 lands in row 2.
        int y = static_cast<int>(h.topDown ? stored : h.height - 1 - stored);
        uint32_t* dst = &out.At(0, y);
        for (int64_t x = 0; x < h.width; ++x) {
            uint32_t pixel = 0;
            switch (h.bits) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
                    pixel = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    // Even columns take the high half of the byte, odd ones the low half.
                    pixel = palette[(x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4];
                    break;
                case 8:
                    pixel = palette[row[x]];
                    break;
                case 16: {
                    uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                    pixel = (h.red.Get(v) << 16) | (h.green.Get(v) << 8) | h.blue.Get(v);
                    break;
                }
                case 24:
                    pixel = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
                    break;
                case 32: {
                    const unsigned char* p = row + 4 * x;
                    uint32_t v =
                        p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
                    pixel = (h.red.Get(v) << 16) | (h.green.Get(v) << 8) | h.blue.Get(v);
                    break;
                }
            }
            dst[x] = pixel;
        }
    }
    return true;
}

}  // namespace platform
