// The committed files of the source tree (pictures, sounds, music), found through
// KELVANE_SOURCE_DIR, which ctest sets; the current folder when it is not set.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace support {

inline std::filesystem::path SourcePath(const std::string& relativePath) {
    const char* root = std::getenv("KELVANE_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / relativePath;
}

}  // namespace support
