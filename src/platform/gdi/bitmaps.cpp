// Bitmaps from the resource table.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/picture_cache.h"

// Returns null when no picture is found; otherwise each call allocates a new object, which takes
// over the picture pointer without copying pixels.
HBITMAP LoadBitmap(HINSTANCE /*module*/, const char* name) {
    std::shared_ptr<platform::Surface> picture =
        platform::DecodedPicture(platform::ResourceKind::Bitmap, name);
    if (!picture) {
        return nullptr;
    }
    auto* bitmap = new GdiObject(GdiObject::Kind::Bitmap);
    bitmap->surface = std::move(picture);
    return bitmap;
}
