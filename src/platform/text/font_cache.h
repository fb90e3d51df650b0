// The fonts asked for, sized to their character cell and average character width, with their
// characters rasterised once; and a run of text laid out in one of them.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/text/glyph_rasteriser.h"

struct GdiObject;

namespace platform {

struct SizedFont {
    bool valid = false;  // false when no font stands in for the face: its text is left out
    FontFace face;       // the face drawn (a bitmap face's stand-in)
    PixelSize size;
    int cellHeight = 0;  // the character cell height, exactly the height asked for
    int baseline = 0;    // from the top of the cell
    GlyphRasteriser* rasteriser = nullptr;
    std::map<char32_t, Glyph> glyphs;  // the characters rasterised so far
};

// The font of a font object on the device's rasteriser.
SizedFont& FontFor(const GdiObject& font);

// A run laid out: each character's origin from the run's start, and the run's width. The
// designed advances are summed and each origin rounded to the pixel, so that a run is as wide as
// its characters are designed to be, whatever the size.
struct LaidOutRun {
    std::vector<int> origins;
    std::vector<const Glyph*> glyphs;  // null where the font has nothing to draw
    int width = 0;
};
LaidOutRun LayOut(SizedFont& font, std::u32string_view text);

// The bitmap faces of the original desktop ("MS Sans Serif", "System", ...), drawn with a
// scalable stand-in.
bool IsBitmapFace(const std::string& face);

}  // namespace platform
