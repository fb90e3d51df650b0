// Ternary raster operations: each result bit is looked up in the operation's 8-bit truth table
// by the pattern, source and destination bits.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

class RasterOp {
  public:
    explicit RasterOp(DWORD rop) : table_(static_cast<uint8_t>((rop >> 16) & 0xFF)) {}
    uint8_t Table() const { return table_; }
    // Whether the result depends on the source, the pattern or the destination.
    bool UsesSource() const { return ((table_ >> 2) & 0x33) != (table_ & 0x33); }
    bool UsesPattern() const { return ((table_ >> 4) & 0x0F) != (table_ & 0x0F); }
    bool UsesDestination() const { return ((table_ >> 1) & 0x55) != (table_ & 0x55); }

    // The combination of three 0x00RRGGBB pixels, bit by bit.
    uint32_t Apply(uint32_t pattern, uint32_t source, uint32_t destination) const {
        switch (table_) {
            case 0xCC:  // SRCCOPY
                return source;
            case 0xF0:  // PATCOPY
                return pattern;
            case 0x11:  // NOTSRCERASE
                return ~(source | destination) & 0xFFFFFFu;
            default:
                break;
        }
        uint32_t result = 0;
        for (int index = 0; index < 8; ++index) {
            if ((table_ >> index) & 1) {
                uint32_t p = (index & 4) ? pattern : ~pattern;
                uint32_t s = (index & 2) ? source : ~source;
                uint32_t d = (index & 1) ? destination : ~destination;
                result |= p & s & d;
            }
        }
        return result & 0xFFFFFFu;
    }

  private:
    uint8_t table_;
};

}  // namespace platform
