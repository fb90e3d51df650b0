// Inputs the fuzz targets turned up, kept as plain tests so they stay fixed in every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/bmp_decoder.h"

namespace {

void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 16-bit bit-field picture one row high with the given pixel values.
std::vector<unsigned char> BitfieldBmp(uint32_t red, uint32_t green, uint32_t blue,
                                       const std::vector<uint16_t>& values) {
    const uint32_t stride = (static_cast<uint32_t>(values.size()) * 2 + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 12;
    std::vector<unsigned char> out = {'B', 'M'};
    Put32(out, offset + stride);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(values.size()));
    Put32(out, 1);
    Put16(out, 1);
    Put16(out, 16);
    Put32(out, 3);  // bit fields
    Put32(out, stride);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, red);
    Put32(out, green);
    Put32(out, blue);
    for (uint16_t v : values) {
        Put16(out, v);
    }
    out.resize(offset + stride, 0);
    return out;
}

struct MaskCase {
    const char* what;
    uint32_t red, green, blue;
    uint16_t value;
    uint32_t expected;
};

TEST(BmpDecoderFindings, BitFieldMasksWithGapsStayInsideTheirChannel) {
    const MaskCase cases[] = {
        // Blue's mask 0x29 has a gap: only its lowest run (bit 0) is read.
        {"all bits set", 0xF800, 0x07E0, 0x0029, 0xFFFF, 0xFFFFFF},
        {"only the bits past the gap", 0xF800, 0x07E0, 0x0029, 0x0008, 0x000000},
        {"plain 5-6-5 white", 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xFFFFFF},
        {"plain 5-6-5 pure green", 0xF800, 0x07E0, 0x001F, 0x07E0, 0x00FF00},
        {"red mask with a gap", 0xD800, 0x07E0, 0x001F, 0xF800, 0xFF0000},
    };
    for (const MaskCase& c : cases) {
        const std::vector<unsigned char> file = BitfieldBmp(c.red, c.green, c.blue, {c.value});
        platform::Surface out;
        std::string error;
        ASSERT_TRUE(platform::DecodeBmp(file.data(), file.size(), out, &error)) << c.what << error;
        ASSERT_EQ(out.width, 1);
        EXPECT_EQ(out.At(0, 0), c.expected) << c.what;
    }
}

}  // namespace
