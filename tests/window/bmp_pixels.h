// Reads the pixels of one of the game's 4-bit pictures from the source tree, to compare what the
// window drew with the picture itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// resources/<name>.bmp; an empty picture when it cannot be read.
Picture ReadResourcePicture(const std::string& name);
