// Reading BMP pictures (the resource format of our bitmaps and the icon).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/core.h"

namespace platform {

// Decodes a whole BMP file image into 0x00RRGGBB pixels, top row first: 1, 4 and 8 bits with a
// colour table (also run-length coded 4 and 8 bits), 16, 24 and 32 bits, rows stored bottom-up or
// top-down. Damaged or lying headers never lead outside `data`; anything that cannot be read gives
// false and a reason in `error`.
bool DecodeBmp(const unsigned char* data, std::size_t size, Surface& out,
               std::string* error = nullptr);

}  // namespace platform
