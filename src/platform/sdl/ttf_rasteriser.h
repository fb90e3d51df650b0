// The desktop's glyphs: SDL_ttf draws the font files fontconfig finds. The headless device draws
// with it too, so that tests see the desktop's text.
#pragma once

#include "platform/text/glyph_rasteriser.h"

namespace platform {

// The one rasteriser of the program; its fonts close when the program ends.
GlyphRasteriser& TtfRasteriser();

}  // namespace platform
