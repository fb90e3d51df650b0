// Scaling the client view to the size it is shown at. Up: each view pixel becomes the largest
// whole number of window pixels (nearest neighbour), and the fraction that remains is shared out
// at the pixel edges, so that an edge pixel takes the blend of the two pixels it covers (the
// sharp-bilinear look: crisp pixels, no uneven widths). Down: every window pixel is the average of
// the view pixels it covers, so that no row or column is lost. A whole-number factor is an exact
// copy of each pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::presentation {

// One axis: for every output pixel the source pixels it takes from, with their shares.
class ScaleAxis {
  public:
    ScaleAxis() = default;
    ScaleAxis(int from, int to);
    int From() const { return from_; }
    int To() const { return to_; }
    // The first source pixel of output pixel i and how many follow it.
    int First(int i) const { return first_[static_cast<std::size_t>(i)]; }
    int Count(int i) const { return count_[static_cast<std::size_t>(i)]; }
    // The shares of those source pixels, in 1/65536, summing to 65536.
    const uint32_t* Shares(int i) const { return &shares_[start_[static_cast<std::size_t>(i)]]; }
    // The output pixels that take anything from source pixels begin ... end - 1.
    void Reach(int begin, int end, int& outBegin, int& outEnd) const;

  private:
    int from_ = 0;
    int to_ = 0;
    std::vector<int> first_;
    std::vector<int> count_;
    std::vector<std::size_t> start_;
    std::vector<uint32_t> shares_;
};

// A picture of 0x00RRGGBB pixels, rows `pitch` pixels apart.
struct Pixels {
    uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class ViewScaler {
  public:
    ViewScaler() = default;
    ViewScaler(int fromW, int fromH, int toW, int toH) : columns_(fromW, toW), rows_(fromH, toH) {}
    bool Fits(int fromW, int fromH, int toW, int toH) const {
        return columns_.From() == fromW && columns_.To() == toW && rows_.From() == fromH &&
               rows_.To() == toH;
    }
    // The output rows that source rows top ... bottom - 1 reach.
    void RowsReached(int top, int bottom, int& outTop, int& outBottom) const {
        rows_.Reach(top, bottom, outTop, outBottom);
    }
    // Writes output rows outTop ... outBottom - 1 of `to` from the whole of `from`.
    void Scale(const Pixels& from, const Pixels& to, int outTop, int outBottom);

  private:
    ScaleAxis columns_;
    ScaleAxis rows_;
    std::vector<uint32_t> across_;  // source rows scaled across, for the rows being made
};

// The whole of `from` into the whole of `to`.
void ScalePixels(const Pixels& from, const Pixels& to);

}  // namespace platform::presentation
