// Pens, brushes, fonts and bitmaps: creation, stock objects, selection and deletion.
#include <array>
#include <cstdio>

#include "platform/gdi/gdi_objects.h"

namespace {

// Keeps width times height within 268435456 pixels, which fits a 32-bit int.
constexpr int kMaxBitmapSide = 16384;

// The stock mark makes DeleteObject and Free leave the object alone; it lives inside StockObjects
// and was never allocated by itself.
GdiObject MakeStockBrush(uint32_t pixel, bool null = false) {
    GdiObject brush(GdiObject::Kind::Brush);
    brush.stock = true;
    brush.pixel = pixel;
    brush.null = null;
    return brush;
}

GdiObject MakeStockPen(uint32_t pixel, bool null = false) {
    GdiObject pen(GdiObject::Kind::Pen);
    pen.stock = true;
    pen.pixel = pixel;
    pen.null = null;
    return pen;
}

// The positive height asks for a 16-pixel cell, and the non-zero average width replaces the face's
// own proportions.
GdiObject MakeSystemFont() {
    GdiObject font(GdiObject::Kind::Font);
    font.stock = true;
    font.height = 16;
    font.averageWidth = 7;
    font.weight = FW_BOLD;
    font.face = "System";
    return font;
}

// The addresses of these members are the handles given out, so the structure must stay in place
// while any context exists.
struct StockObjects {
    GdiObject whiteBrush = MakeStockBrush(0xFFFFFF);
    GdiObject lightGreyBrush = MakeStockBrush(0xC0C0C0);
    GdiObject greyBrush = MakeStockBrush(0x808080);
    GdiObject darkGreyBrush = MakeStockBrush(0x404040);
    GdiObject blackBrush = MakeStockBrush(0x000000);
    GdiObject nullBrush = MakeStockBrush(0, true);
    GdiObject whitePen = MakeStockPen(0xFFFFFF);
    GdiObject blackPen = MakeStockPen(0x000000);
    GdiObject nullPen = MakeStockPen(0, true);
    GdiObject systemFont = MakeSystemFont();
    // One shared object: every new memory context starts with this same single black pixel
    // selected.
    GdiObject defaultBitmap{GdiObject::Kind::Bitmap};
    StockObjects() {
        defaultBitmap.stock = true;
        defaultBitmap.surface = std::make_shared<platform::Surface>();
        defaultBitmap.surface->Resize(1, 1, 0x000000);
    }
};

// Built on first use, so it is ready even if a drawing object is needed during static
// initialisation. Each call gives the same addresses, so handles can be compared.
StockObjects& Stock() {
    static StockObjects stock;
    return stock;
}

void Free(HGDIOBJ object) {
    if (object != nullptr && !object->stock) {
        delete object;
    }
}

}  // namespace

namespace platform {

HBITMAP DefaultBitmap() {
    return &Stock().defaultBitmap;
}

// Counts contexts holding the object, not handles held by callers. Each call must be matched by
// one Release.
void Retain(HGDIOBJ object) {
    if (object != nullptr) {
        ++object->selections;
    }
}

// Completes a deletion that DeleteObject put off. With a brush selected in two contexts and then
// deleted, the first Release goes from 2 to 1 and keeps it; the second reaches 0 and frees it. An
// object not marked for deletion survives at 0, still owned by its creator.
void Release(HGDIOBJ object) {
    if (object == nullptr) {
        return;
    }
    if (--object->selections <= 0) {
        // Stops the count from staying below zero, which would make a later Retain look like no
        // selection at all.
        object->selections = 0;
        if (object->deletePending) {
            Free(object);
        }
    }
}

}  // namespace platform

HPEN CreatePen(int style, int width, COLORREF colour) {
    auto* pen = new GdiObject(GdiObject::Kind::Pen);
    pen->null = style == PS_NULL;
    // Widths of zero or less become one pixel, so a pen that is not null always has some
    // thickness.
    pen->width = width < 1 ? 1 : width;
    // Red and blue change places: pure red 0x000000FF becomes 0x00FF0000.
    pen->pixel = platform::ColourToPixel(colour);
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* brush = new GdiObject(GdiObject::Kind::Brush);
    brush->pixel = platform::ColourToPixel(colour);
    return brush;
}

// The sign of the height is kept because it tells character height from cell height, while the
// width only matters by size. A null face is stored as an empty name.
HFONT CreateFont(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                 BYTE italic, BYTE /*underline*/, BYTE /*strikeOut*/, BYTE /*charSet*/,
                 BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE /*quality*/,
                 BYTE /*pitchAndFamily*/, const char* face) {
    auto* font = new GdiObject(GdiObject::Kind::Font);
    font->height = height;
    font->averageWidth = width < 0 ? -width : width;
    font->weight = weight;
    font->italic = italic != 0;
    font->face = face != nullptr ? face : "";
    return font;
}

// Returns the shared object itself without counting it; a context that stores it must call Retain.
// An unknown number gives null.
HGDIOBJ GetStockObject(int which) {
    StockObjects& stock = Stock();
    switch (which) {
        case WHITE_BRUSH:
            return &stock.whiteBrush;
        case LTGRAY_BRUSH:
            return &stock.lightGreyBrush;
        case GRAY_BRUSH:
            return &stock.greyBrush;
        case DKGRAY_BRUSH:
            return &stock.darkGreyBrush;
        case BLACK_BRUSH:
            return &stock.blackBrush;
        case NULL_BRUSH:
            return &stock.nullBrush;
        case WHITE_PEN:
            return &stock.whitePen;
        case BLACK_PEN:
            return &stock.blackPen;
        case NULL_PEN:
            return &stock.nullPen;
        case SYSTEM_FONT:
            return &stock.systemFont;
        default:
            return nullptr;
    }
}

// The object's kind picks the slot, so one call serves all four. The result is the object that was
// there before, for the caller to select again later; null means nothing was changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) {
        return nullptr;
    }
    HGDIOBJ* slot = nullptr;
    switch (object->kind) {
        case GdiObject::Kind::Pen:
            slot = &dc->pen;
            break;
        case GdiObject::Kind::Brush:
            slot = &dc->brush;
            break;
        case GdiObject::Kind::Font:
            slot = &dc->font;
            break;
        case GdiObject::Kind::Bitmap:
            // Only memory contexts hold bitmaps.
            if (!dc->memory) {
                return nullptr;
            }
            slot = &dc->bitmap;
            break;
    }
    HGDIOBJ previous = *slot;
    // Selecting the same object again leaves its count alone, as the context still holds it just
    // once.
    if (previous == object) {
        return previous;
    }
    platform::Retain(object);
    *slot = object;
    // The previous object is handed back to the caller, who may delete it at once.
    platform::Release(previous);
    return previous;
}

// Stock objects report success but stay. A selected object is only marked and Release frees it
// later; the handle should be treated as gone in either case.
BOOL DeleteObject(HGDIOBJ object) {
    if (object == nullptr) {
        return FALSE;
    }
    if (object->stock) {
        return TRUE;
    }
    if (object->selections > 0) {
        object->deletePending = true;
        return TRUE;
    }
    delete object;
    return TRUE;
}

COLORREF GetNearestColor(HDC /*dc*/, COLORREF colour) {
    // A true-colour device shows every colour; a palette-relative value means its plain RGB.
    return colour & 0x00FFFFFFu;
}

// A size outside 1 to 16384 on either side gives null. The new surface has the bitmap as its
// single owner, unlike a loaded picture that may be shared.
HBITMAP CreateCompatibleBitmap(HDC /*dc*/, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        return nullptr;
    }
    auto* bitmap = new GdiObject(GdiObject::Kind::Bitmap);
    bitmap->surface = std::make_shared<platform::Surface>();
    bitmap->surface->Resize(width, height, 0x000000);
    return bitmap;
}
