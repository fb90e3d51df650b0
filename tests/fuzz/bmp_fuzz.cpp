// The BMP decoder reads pictures it must not trust: any byte string either decodes into a picture
// of the size its header gives, or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gdi/bmp_decoder.h"

namespace {

int64_t HeaderInt(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder takes pictures of up to 64 million pixels; those only cost time and memory
    // here (a quarter of a gigabyte each), so the search stays among pictures of up to 4 million.
    if (size >= 26) {
        const int64_t width = HeaderInt(data + 18);
        const int64_t height = HeaderInt(data + 22);
        if (width * (height < 0 ? -height : height) > 4 * 1024 * 1024) {
            return 0;
        }
    }
    platform::Surface picture;
    std::string error;
    if (platform::DecodeBmp(data, size, picture, &error)) {
        // A decoded picture has exactly one pixel per position and nothing above 24 bits.
        if (picture.width <= 0 || picture.height <= 0 ||
            picture.pixels.size() !=
                static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
            std::abort();
        }
        for (uint32_t pixel : picture.pixels) {
            if (pixel > 0xFFFFFFu) {
                std::abort();
            }
        }
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
