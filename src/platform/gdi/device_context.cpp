// Device contexts: window contexts draw on the window's client surface, memory contexts into the
// bitmap selected into them.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/picture_cache.h"

namespace {

// The pen, brush and font begin as shared stock objects, retained here so that FreeContext can
// release every slot alike. The bitmap slot stays null; CreateCompatibleDC fills it for memory
// contexts.
HDC NewContext() {
    auto* dc = new DeviceContext;
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->font = GetStockObject(SYSTEM_FONT);
    platform::Retain(dc->pen);
    platform::Retain(dc->brush);
    platform::Retain(dc->font);
    return dc;
}

// Release accepts null, which covers window contexts without a bitmap. An object deleted while
// selected here is freed at this point if no other context still holds it.
void FreeContext(HDC dc) {
    platform::Release(dc->pen);
    platform::Release(dc->brush);
    platform::Release(dc->font);
    platform::Release(dc->bitmap);
    delete dc;
}

}  // namespace

namespace platform {

const Surface* SourceSurface(HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    if (dc->memory) {
        return dc->bitmap != nullptr ? dc->bitmap->surface.get() : nullptr;
    }
    return WindowSurface(dc->window);
}

Surface* TargetSurface(HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    if (!dc->memory) {
        return WindowSurface(dc->window);
    }
    if (dc->bitmap == nullptr || !dc->bitmap->surface) {
        return nullptr;
    }
    // A bitmap loaded from a resource shares its pixels with the decoded picture until it is
    // first drawn on.
    if (dc->bitmap->surface.use_count() > 1 ||
        DecodedPictureAt(dc->bitmap->surface->pixels.data()) != nullptr) {
        // The bitmap moves to its own copy while other holders keep the old pixels. A pointer
        // taken from SourceSurface for this bitmap before the call still names the old surface, so
        // it must not be used to see later drawing.
        dc->bitmap->surface = std::make_shared<Surface>(*dc->bitmap->surface);
    }
    return dc->bitmap->surface.get();
}

void NoteDrawn(HDC dc) {
    if (dc != nullptr && !dc->memory && dc->window != nullptr) {
        ViewChanged();
    }
}

// Limits the notice to rows top up to but not including bottom; an empty range is ignored, so
// callers may pass a fully clipped span.
void NoteDrawn(HDC dc, int top, int bottom) {
    if (dc != nullptr && !dc->memory && dc->window != nullptr && top < bottom) {
        SurfaceChanged(dc->window, top, bottom);
    }
}

}  // namespace platform

HDC GetDC(HWND window) {
    if (window == nullptr || platform::WindowSurface(window) == nullptr) {
        return nullptr;
    }
    HDC dc = NewContext();
    dc->window = window;
    return dc;
}

// Refuses memory contexts with 0; those end through DeleteDC.
int ReleaseDC(HWND /*window*/, HDC dc) {
    if (dc == nullptr || dc->memory) {
        return 0;
    }
    FreeContext(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC /*dc*/) {
    HDC dc = NewContext();
    dc->memory = true;
    dc->bitmap = platform::DefaultBitmap();
    platform::Retain(dc->bitmap);
    return dc;
}

BOOL DeleteDC(HDC dc) {
    if (dc == nullptr) {
        return FALSE;
    }
    FreeContext(dc);
    return TRUE;
}
