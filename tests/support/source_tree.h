// The committed files of the source tree (pictures, sounds, music), found through
// KELVANE_SOURCE_DIR, which ctest sets; when it is not set (a test program run by hand), the
// source tree the program was built from.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace support {

inline std::filesystem::path SourcePath(const std::string& relativePath) {
    const char* root = std::getenv("KELVANE_SOURCE_DIR");
#ifdef KELVANE_SOURCE_TREE
    if (root == nullptr) {
        root = KELVANE_SOURCE_TREE;
    }
#endif
    return std::filesystem::path(root != nullptr ? root : ".") / relativePath;
}

}  // namespace support
