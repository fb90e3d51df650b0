// The drawing objects behind the gdi.h handles: pens, brushes, fonts, bitmaps and device contexts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/gdi/gdi.h"

struct GdiObject {
    enum class Kind { Pen, Brush, Font, Bitmap };
    Kind kind;
    bool stock = false;
    // Deleting an object that is still selected into a context only marks it; it goes when the
    // last context lets go of it, so no context is left pointing at freed memory.
    int selections = 0;
    bool deletePending = false;

    // Pen and brush.
    bool null = false;
    int width = 1;       // pen width in pixels
    uint32_t pixel = 0;  // 0x00RRGGBB

    // Font.
    int height = 0;        // cell height asked for (negative: character height)
    int averageWidth = 0;  // 0: the face's own proportions
    int weight = FW_NORMAL;
    bool italic = false;
    std::string face;

    // Bitmap: shared with the decoded-resource cache until it is first drawn on.
    std::shared_ptr<platform::Surface> surface;

    explicit GdiObject(Kind k) : kind(k) {}
};

struct DeviceContext {
    HWND window = nullptr;  // window contexts
    bool memory = false;    // memory contexts draw into their bitmap
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    POINT position{0, 0};
    uint32_t textPixel = 0x000000;
    uint32_t backPixel = 0xFFFFFF;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backColour = RGB(255, 255, 255);
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
};

namespace platform {

// 0x00BBGGRR (plain or palette-relative) to a framebuffer pixel 0x00RRGGBB.
inline uint32_t ColourToPixel(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The surface a context draws on for reading; null when there is none.
const Surface* SourceSurface(HDC dc);
// The surface a context draws on for writing (a shared bitmap is made the bitmap's own first).
Surface* TargetSurface(HDC dc);
// Tells the window behind a window context that its pixels changed.
void NoteDrawn(HDC dc);

// The 1 x 1 bitmap a new memory context holds.
HBITMAP DefaultBitmap();

// Selection bookkeeping for the objects a context holds.
void Retain(HGDIOBJ object);
void Release(HGDIOBJ object);

}  // namespace platform
