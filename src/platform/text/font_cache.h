// Opened fonts at the cell sizes asked for; the game creates a font for every line of text, so
// each face and size is opened once and kept.
#pragma once

// SDL_ttf's font handle; only the text files of the core open SDL_ttf itself.
typedef struct _TTF_Font TTF_Font;

struct GdiObject;

namespace platform {

struct SizedFont {
    TTF_Font* font = nullptr;  // null when no font file could be opened
    int cellHeight = 0;        // the character cell height, exactly the height asked for
    int baseline = 0;          // from the top of the cell
};

// The font for a font object; never null, but its `font` may be.
const SizedFont& FontFor(const GdiObject& font);

}  // namespace platform
