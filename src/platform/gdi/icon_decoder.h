// Reading the program's icon: a Windows icon file (a 16-colour image and its transparency mask, as
// icons were made for Windows 3.1) or a plain BMP picture, which is opaque all over.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/core.h"

namespace platform {

// Decodes the first image of an icon file into 0xAARRGGBB pixels, top row first: alpha 0xFF where
// the mask is clear, and 0 (with colour 0) where the mask lets the desktop show through. A BMP
// file gives its pixels with alpha 0xFF. Damaged headers never lead outside `data`; anything that
// cannot be read gives false and a reason in `error`.
bool DecodeIcon(const unsigned char* data, std::size_t size, Surface& out,
                std::string* error = nullptr);

}  // namespace platform
