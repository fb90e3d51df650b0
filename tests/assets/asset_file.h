// Reading the committed asset files of the source tree, and little- and big-endian numbers.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/source_tree.h"

namespace asset_file {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Read(const std::string& relativePath) {
    std::ifstream in(support::SourcePath(relativePath), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each reader returns 0 past the end, so a short file fails the checks instead of crashing.
inline std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | (at + i < b.size() ? b[at + i] : 0);
    return v;
}

inline std::uint32_t Be(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | (at + i < b.size() ? b[at + i] : 0);
    return v;
}

inline std::string Tag(const Bytes& b, std::size_t at) {
    std::string s;
    for (std::size_t i = at; i < at + 4 && i < b.size(); ++i)
        s += static_cast<char>(b[i]);
    return s;
}

}  // namespace asset_file
