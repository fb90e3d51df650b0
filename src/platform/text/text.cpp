// Text: a line of code page 1252 text in the context's font, on an opaque background cell.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_fill.h"
#include "platform/text/code_page.h"
#include "platform/text/font_cache.h"

namespace {

// Width of the text as the renderer lays it out: the sum of its advances (no kerning).
int TextWidth(const platform::SizedFont& sized, const std::string& utf8) {
    if (sized.font == nullptr || utf8.empty()) {
        return 0;
    }
    int width = 0;
    if (TTF_SizeUTF8(sized.font, utf8.c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

// Sets the text or the background colour of a context with its pixel value; the previous colour.
COLORREF ReplaceColour(COLORREF& colour, uint32_t& pixel, COLORREF next) {
    COLORREF previous = colour;
    colour = next;
    pixel = platform::ColourToPixel(next);
    return previous;
}

}  // namespace

UINT SetTextAlign(HDC dc, UINT align) {
    if (dc == nullptr) {
        return 0;
    }
    UINT previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    return dc != nullptr ? ReplaceColour(dc->textColour, dc->textPixel, colour) : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    return dc != nullptr ? ReplaceColour(dc->backColour, dc->backPixel, colour) : 0;
}

int SetBkMode(HDC dc, int mode) {
    if (dc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) {
        return 0;
    }
    int previous = dc->backMode;
    dc->backMode = mode;
    return previous;
}

BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size) {
    if (dc == nullptr || dc->font == nullptr || size == nullptr || length < 0 ||
        (text == nullptr && length > 0)) {
        return FALSE;
    }
    const platform::SizedFont& sized = platform::FontFor(*dc->font);
    size->cx = TextWidth(sized, platform::Cp1252ToUtf8(text, length));
    size->cy = sized.cellHeight;
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    return ExtTextOut(dc, x, y, 0, nullptr, text, length);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                int length) {
    platform::Surface* surface = platform::TargetSurface(dc);
    if (surface == nullptr || dc->font == nullptr || length < 0 ||
        (text == nullptr && length > 0) ||
        ((options & (ETO_CLIPPED | ETO_OPAQUE)) != 0 && rect == nullptr)) {
        return FALSE;
    }
    const platform::SizedFont& sized = platform::FontFor(*dc->font);
    std::string utf8 = platform::Cp1252ToUtf8(text, length);
    int width = TextWidth(sized, utf8);
    int height = sized.cellHeight;

    x = platform::Clamp16(x);
    y = platform::Clamp16(y);
    UINT horizontal = dc->textAlign & TA_CENTER;
    if (horizontal == TA_CENTER) {
        x -= width / 2;
    } else if (horizontal == TA_RIGHT) {
        x -= width;
    }
    if ((dc->textAlign & TA_BASELINE) == TA_BASELINE) {
        y -= sized.baseline;
    } else if (dc->textAlign & TA_BOTTOM) {
        y -= height;
    }

    // Nothing is drawn outside the clipping rectangle, or outside the surface.
    int left = 0, top = 0, right = surface->width, bottom = surface->height;
    if ((options & ETO_CLIPPED) != 0) {
        left = std::max(left, platform::Clamp16(rect->left));
        top = std::max(top, platform::Clamp16(rect->top));
        right = std::min(right, platform::Clamp16(rect->right));
        bottom = std::min(bottom, platform::Clamp16(rect->bottom));
    }
    auto fill = [&](int l, int t, int r, int b) {
        platform::FillPixels(*surface, std::max(l, left), std::max(t, top), std::min(r, right),
                             std::min(b, bottom), dc->backPixel);
    };
    if ((options & ETO_OPAQUE) != 0) {
        fill(platform::Clamp16(rect->left), platform::Clamp16(rect->top),
             platform::Clamp16(rect->right), platform::Clamp16(rect->bottom));
    }
    // Every character cell is filled with the background colour first.
    if (dc->backMode == OPAQUE) {
        fill(x, y, x + width, y + height);
    }
    if (width > 0) {
        SDL_Color white{255, 255, 255, 255};
        // Solid rendering: no blending, each pixel is either text or background.
        SDL_Surface* glyphs = TTF_RenderUTF8_Solid(sized.font, utf8.c_str(), white);
        if (glyphs != nullptr) {
            // The rendered line has the font's ascent above its baseline; it is placed on the
            // cell's baseline and kept inside the cell.
            int offsetY = sized.baseline - TTF_FontAscent(sized.font);
            SDL_LockSurface(glyphs);
            for (int row = 0; row < height; ++row) {
                int sourceRow = row - offsetY;
                int targetY = y + row;
                if (sourceRow < 0 || sourceRow >= glyphs->h || targetY < top || targetY >= bottom) {
                    continue;
                }
                const auto* in = static_cast<const Uint8*>(glyphs->pixels) +
                                 static_cast<ptrdiff_t>(sourceRow) * glyphs->pitch;
                int columns = std::min(width, glyphs->w);
                for (int col = 0; col < columns; ++col) {
                    int targetX = x + col;
                    if (in[col] != 0 && targetX >= left && targetX < right) {
                        surface->At(targetX, targetY) = dc->textPixel;
                    }
                }
            }
            SDL_UnlockSurface(glyphs);
            SDL_FreeSurface(glyphs);
        }
    }
    platform::NoteDrawn(dc);
    return TRUE;
}
