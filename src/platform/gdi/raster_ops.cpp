// BitBlt: any ternary raster operation of source, destination and the destination's brush.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_fill.h"
#include "platform/gdi/raster_ops.h"

namespace {

// Combines a rectangle of the destination with the brush colour and, if the operation needs it, a
// source surface. BitBlt first limits the coordinates, then clips the area to pixels that exist on
// both sides, and only then forms row pointers, since SourceRow does no bounds check of its own. A
// missing target or needed source gives FALSE, while an area that is empty or clipped away counts
// as success and draws nothing.
const uint32_t* SourceRow(const platform::Surface& surface, int x, int y) {
    return surface.pixels.data() + static_cast<size_t>(y) * surface.width + x;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    using platform::Clamp16;
    platform::RasterOp op(rop);
    platform::Surface* target = platform::TargetSurface(dest);
    if (target == nullptr) {
        return FALSE;
    }
    // Limiting the values to 16 bits keeps sums such as x + width well inside an int.
    x = Clamp16(x);
    y = Clamp16(y);
    width = Clamp16(width);
    height = Clamp16(height);
    sourceX = Clamp16(sourceX);
    sourceY = Clamp16(sourceY);
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    const platform::Surface* from = nullptr;
    // An operation that ignores the source never looks at the source context, so it may be null.
    if (op.UsesSource()) {
        from = platform::SourceSurface(source);
        if (from == nullptr) {
            return FALSE;
        }
    }
    uint32_t pattern =
        (dest->brush != nullptr && !dest->brush->null) ? dest->brush->pixel : 0x000000u;

    // The area to change: inside the destination and, when the source counts, over source pixels
    // that exist; everything else stays as it was.
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    int right = std::min(x + width, target->width);
    int bottom = std::min(y + height, target->height);
    if (from != nullptr) {
        // x - sourceX is the destination column where source column 0 lands: with x = 10 and
        // sourceX = -5, drawing starts at column 15.
        left = std::max(left, x - sourceX);
        top = std::max(top, y - sourceY);
        right = std::min(right, x - sourceX + from->width);
        bottom = std::min(bottom, y - sourceY + from->height);
    }
    if (left >= right || top >= bottom) {
        return TRUE;
    }
    int dx = sourceX - x, dy = sourceY - y;

    // A copy within one surface reads from a snapshot of the source rows.
    int w = right - left;
    static std::vector<uint32_t> scratch;
    // Without the copy, overlapping areas would go wrong: moving a picture down one row would
    // overwrite each row before it was read.
    bool snapshot = from != nullptr && from == target;
    if (snapshot) {
        scratch.resize(static_cast<size_t>(w) * (bottom - top));
        for (int row = top; row < bottom; ++row) {
            const uint32_t* begin = SourceRow(*from, left + dx, row + dy);
            std::copy(begin, begin + w, scratch.begin() + static_cast<size_t>(row - top) * w);
        }
    }

    for (int row = top; row < bottom; ++row) {
        uint32_t* out = &target->At(left, row);
        if (from == nullptr) {
            for (int i = 0; i < w; ++i) {
                out[i] = op.Apply(pattern, 0, out[i]);
            }
            continue;
        }
        const uint32_t* in = snapshot ? scratch.data() + static_cast<size_t>(row - top) * w
                                      : SourceRow(*from, left + dx, row + dy);
        // 0xCC is the plain copy, where the result is the source itself, so whole rows are moved
        // without the per-pixel lookup.
        if (op.Table() == 0xCC) {
            std::copy(in, in + w, out);
        } else {
            for (int i = 0; i < w; ++i) {
                out[i] = op.Apply(pattern, in[i], out[i]);
            }
        }
    }
    platform::NoteDrawn(dest);
    return TRUE;
}
