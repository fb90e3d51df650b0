// PNG pictures of surfaces: what tests see, and the icons made from the program's icon.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace platform {

bool SavePng(const Surface& surface, const std::string& path);
// With the top byte of each pixel as its alpha (0xAARRGGBB, as icons hold them).
bool SavePngWithAlpha(const Surface& surface, const std::string& path);

}  // namespace platform
