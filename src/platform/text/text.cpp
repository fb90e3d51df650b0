// Text: a line of code page 1252 text in the context's font, on an opaque background cell.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_fill.h"
#include "platform/text/code_page.h"
#include "platform/text/font_cache.h"

namespace {

std::u32string Characters(const char* text, int length) {
    std::u32string characters;
    characters.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        characters += platform::Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
    }
    return characters;
}

// A pixel is text where the character covers at least half of it; text is drawn without
// blending, each pixel either text or background.
constexpr uint8_t kInkCoverage = 128;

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
    platform::SizedFont& sized = platform::FontFor(*dc->font);
    size->cx = platform::LayOut(sized, Characters(text, length)).width;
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
    platform::SizedFont& sized = platform::FontFor(*dc->font);
    const platform::LaidOutRun run = platform::LayOut(sized, Characters(text, length));
    const int width = run.width;
    const int height = sized.cellHeight;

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
    // The characters stand on the cell's baseline; their ink is kept inside the cells.
    const int inkLeft = std::max(left, x), inkRight = std::min(right, x + width);
    const int inkTop = std::max(top, y), inkBottom = std::min(bottom, y + height);
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        const platform::Glyph& glyph = *run.glyphs[i];
        const int originX = x + run.origins[i] + glyph.left;
        const int originY = y + sized.baseline + glyph.top;
        for (int row = 0; row < glyph.height; ++row) {
            const int targetY = originY + row;
            if (targetY < inkTop || targetY >= inkBottom) {
                continue;
            }
            const uint8_t* coverage =
                glyph.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph.width);
            for (int column = 0; column < glyph.width; ++column) {
                const int targetX = originX + column;
                if (coverage[column] >= kInkCoverage && targetX >= inkLeft && targetX < inkRight) {
                    surface->At(targetX, targetY) = dc->textPixel;
                }
            }
        }
    }
    // The rows of the character cells and of the opaque rectangle, inside the clipping.
    int drawnTop = y, drawnBottom = y + height;
    if ((options & ETO_OPAQUE) != 0) {
        drawnTop = std::min(drawnTop, platform::Clamp16(rect->top));
        drawnBottom = std::max(drawnBottom, platform::Clamp16(rect->bottom));
    }
    platform::NoteDrawn(dc, std::max(drawnTop, top), std::min(drawnBottom, bottom));
    return TRUE;
}
