// Writing a framebuffer as a PNG picture (headless dumps of the screen).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/core.h"

namespace platform {

// An RGB picture of the surface; false when the file cannot be written.
bool SavePng(const Surface& surface, const std::string& path);

}  // namespace platform
