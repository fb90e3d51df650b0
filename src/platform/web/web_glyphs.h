// The browser's glyphs: the page's canvas draws the Liberation faces it loaded.
#pragma once

#include "platform/text/glyph_rasteriser.h"

namespace platform::web {

GlyphRasteriser& WebGlyphs();

}  // namespace platform::web
