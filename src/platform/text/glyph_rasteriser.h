// What the core asks of a device to draw text: a face, a pixel size and a run of characters in;
// each character's advance and coverage out. Which size a font gets, where each character
// stands, the opaque cells and the clipping are the core's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A scalable face by family name ("Arial", "Liberation Sans") and style.
struct FontFace {
    std::string family;
    bool bold = false;
    bool italic = false;
};

// Pixels per em across and down; they differ for a font stretched or narrowed to a width.
struct PixelSize {
    double across = 0;
    double down = 0;
};

// A face's vertical proportions, in ems.
struct FaceProportions {
    double ascent = 0;   // above the baseline
    double descent = 0;  // below the baseline, positive
};

// One character at one size.
struct Glyph {
    double advance = 0;  // pixels to the next character's origin, as designed (not rounded)
    // The coverage picture: width x height values row by row, 0 (none) to 255 (full). `left` is
    // its first column from the character's origin, `top` its first row from the baseline
    // (negative above it).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

class GlyphRasteriser {
  public:
    virtual ~GlyphRasteriser() = default;
    // The face's proportions; false when no font stands in for it.
    virtual bool Proportions(const FontFace& face, FaceProportions& proportions) = 0;
    // One glyph for each character of the run, in order; with `coverage` false only the
    // advances are wanted. False when no font stands in for the face.
    virtual bool Rasterise(const FontFace& face, PixelSize size, std::u32string_view run,
                           bool coverage, std::vector<Glyph>& glyphs) = 0;
};

}  // namespace platform
