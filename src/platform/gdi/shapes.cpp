// Rectangles, lines and filled rectangles with the pixel rules of the original platform.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_fill.h"

namespace {

using platform::Clamp16;
using platform::FillPixels;
using platform::Surface;

bool DrawsOutline(HPEN pen) {
    return pen != nullptr && !pen->null;
}

// A band of `width` pixels centred on column or row `at`; an even width has its extra pixel on
// the smaller side, so a 2-pixel pen on x = 10 covers 9 and 10.
int BandStart(int at, int width) {
    return at - width / 2;
}

// A thin line by Bresenham's walk, without its last point.
void ThinLine(Surface& surface, int x0, int y0, int x1, int y1, uint32_t pixel) {
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        platform::PutPixel(surface, x0, y0, pixel);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// A wide line: every pixel whose centre lies within half the pen width of the segment, so the
// ends are round and joins of a path close without gaps. An even width centres the pen half a
// pixel up and left, matching BandStart.
void WideLine(Surface& surface, int x0, int y0, int x1, int y1, int width, uint32_t pixel) {
    double shift = (width % 2 == 0) ? -0.5 : 0.0;
    double ax = x0 + shift, ay = y0 + shift, bx = x1 + shift, by = y1 + shift;
    double radius = width / 2.0;
    double limit = radius * radius + 1e-9;
    int reach = width / 2 + 1;
    int left = std::max(std::min(x0, x1) - reach, 0);
    int right = std::min(std::max(x0, x1) + reach, surface.width - 1);
    int top = std::max(std::min(y0, y1) - reach, 0);
    int bottom = std::min(std::max(y0, y1) + reach, surface.height - 1);
    double vx = bx - ax, vy = by - ay;
    double length2 = vx * vx + vy * vy;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            double px = x - ax, py = y - ay;
            double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
            double ex = px - t * vx, ey = py - t * vy;
            if (ex * ex + ey * ey <= limit) {
                surface.At(x, y) = pixel;
            }
        }
    }
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Surface* surface = platform::TargetSurface(dc);
    if (surface == nullptr) {
        return FALSE;
    }
    left = Clamp16(left);
    top = Clamp16(top);
    right = Clamp16(right);
    bottom = Clamp16(bottom);
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    HPEN pen = dc->pen;
    HBRUSH brush = dc->brush;
    bool fill = brush != nullptr && !brush->null;
    if (!DrawsOutline(pen)) {
        // Without an outline the fill stops one pixel short on the right and at the bottom.
        if (fill) {
            FillPixels(*surface, left, top, right - 1, bottom - 1, brush->pixel);
        }
        platform::NoteDrawn(dc);
        return TRUE;
    }
    if (right - left < 1 || bottom - top < 1) {
        return TRUE;
    }
    if (fill) {
        FillPixels(*surface, left + 1, top + 1, right - 1, bottom - 1, brush->pixel);
    }
    // The outline lies on the border pixels left, right - 1, top and bottom - 1; a wide pen is
    // centred on them.
    int w = pen->width;
    int x0 = BandStart(left, w), x1 = BandStart(right - 1, w);
    int y0 = BandStart(top, w), y1 = BandStart(bottom - 1, w);
    uint32_t p = pen->pixel;
    FillPixels(*surface, x0, y0, x1 + w, y0 + w, p);  // top
    FillPixels(*surface, x0, y1, x1 + w, y1 + w, p);  // bottom
    FillPixels(*surface, x0, y0, x0 + w, y1 + w, p);  // left
    FillPixels(*surface, x1, y0, x1 + w, y1 + w, p);  // right
    platform::NoteDrawn(dc);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->position;
    }
    dc->position = POINT{Clamp16(x), Clamp16(y)};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    Surface* surface = platform::TargetSurface(dc);
    if (surface == nullptr) {
        return FALSE;
    }
    POINT from = dc->position;
    x = Clamp16(x);
    y = Clamp16(y);
    dc->position = POINT{x, y};
    HPEN pen = dc->pen;
    if (!DrawsOutline(pen)) {
        return TRUE;
    }
    if (pen->width <= 1) {
        ThinLine(*surface, from.x, from.y, x, y, pen->pixel);
    } else {
        WideLine(*surface, from.x, from.y, x, y, pen->width, pen->pixel);
    }
    platform::NoteDrawn(dc);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Surface* surface = platform::TargetSurface(dc);
    if (surface == nullptr || rect == nullptr || brush == nullptr) {
        return 0;
    }
    if (!brush->null) {
        FillPixels(*surface, Clamp16(rect->left), Clamp16(rect->top), Clamp16(rect->right),
                   Clamp16(rect->bottom), brush->pixel);
    }
    platform::NoteDrawn(dc);
    return 1;
}
