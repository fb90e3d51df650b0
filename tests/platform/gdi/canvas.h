// A memory context over a small bitmap, and its pixels as rows of characters for comparing with
// drawn expectations.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace gfx_test {

// Written as 0x00RRGGBB, the form in which the surface holds its pixels, so they compare directly.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00,
                   kBlue = 0x0000FF;

class Canvas {
  public:
    // The bitmap is selected for the whole life of the canvas, so drawing through dc() lands in
    // the pixels that surface() shows.
    Canvas(int width, int height, uint32_t fill = kWhite) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~Canvas() {
        // The order matters: the bitmap has to leave the context before it can be deleted, and the
        // context needs something to hold in its place.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would own the same handles and delete them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // Refers to the bitmap's own pixels, so it must not be used after the canvas is gone.
    platform::Surface& surface() const { return *bitmap_->surface; }
    uint32_t At(int x, int y) const { return surface().At(x, y); }
    void Set(int x, int y, uint32_t p) { surface().At(x, y) = p; }
    void Fill(uint32_t p) { std::fill(surface().pixels.begin(), surface().pixels.end(), p); }

    // '.' white, '#' black, 'r' red, 'g' green, 'b' blue, '?' anything else.
    std::vector<std::string> Picture() const {
        static const std::map<uint32_t, char> names = {
            {kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}};
        std::vector<std::string> rows;
        for (int y = 0; y < surface().height; ++y) {
            std::string row;
            for (int x = 0; x < surface().width; ++x) {
                // Only exact values match: a red of 0xFE0000 shows as '?'.
                auto it = names.find(At(x, y));
                row += it != names.end() ? it->second : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

}  // namespace gfx_test
