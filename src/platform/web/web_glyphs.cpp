// Glyphs through the canvas: the designed advances from the face at its design size, each
// character's coverage from the face at the size asked for, drawn alone without blending. Every
// face is one of the two the page loaded, regular or bold.
#include "platform/web/web_glyphs.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/web/web_bridge.h"

namespace platform::web {
namespace {

// Advances are measured at this many pixels per em: the design units of the Liberation faces.
constexpr double kDesignSize = 2048;

struct OpenedFont {
    int handle = 0;  // 0: the face could not be opened
    int ascent = 0;
    int descent = 0;  // negative, below the baseline
};

class CanvasRasteriser : public GlyphRasteriser {
  public:
    bool Proportions(const FontFace& face, FaceProportions& proportions) override {
        const OpenedFont& design = Open(face.bold, kDesignSize, kDesignSize);
        if (design.handle <= 0) {
            return false;
        }
        proportions.ascent = design.ascent / kDesignSize;
        proportions.descent = -design.descent / kDesignSize;
        return true;
    }

    bool Rasterise(const FontFace& face, PixelSize size, std::u32string_view run, bool coverage,
                   std::vector<Glyph>& glyphs) override {
        glyphs.clear();
        const OpenedFont& design = Open(face.bold, kDesignSize, kDesignSize);
        if (design.handle <= 0) {
            return false;
        }
        const OpenedFont* sized = coverage ? &Open(face.bold, size.across, size.down) : nullptr;
        if (coverage && sized->handle <= 0) {
            return false;
        }
        for (char32_t c : run) {
            Glyph glyph;
            glyph.advance = kv_font_advance(design.handle, c) * size.across / kDesignSize;
            if (coverage) {
                Draw(*sized, c, glyph);
            }
            glyphs.push_back(std::move(glyph));
        }
        return true;
    }

  private:
    const OpenedFont& Open(bool bold, double across, double down) {
        auto key = std::make_tuple(bold, std::lround(across * 64), std::lround(down * 64));
        auto it = opened_.find(key);
        if (it != opened_.end()) {
            return it->second;
        }
        OpenedFont font;
        font.handle = kv_font_open(bold ? 1 : 0, across, down, &font.ascent, &font.descent);
        return opened_.emplace(key, font).first->second;
    }

    // The character drawn alone, its origin a margin in from the left so that what it draws left
    // of its origin is kept.
    static void Draw(const OpenedFont& font, char32_t c, Glyph& glyph) {
        const int margin = (font.ascent - font.descent) / 2 + 1;
        glyph.left = -margin;
        glyph.top = -font.ascent;
        glyph.width = static_cast<int>(std::ceil(glyph.advance)) + 2 * margin;
        glyph.height = font.ascent - font.descent;
        if (glyph.width <= 0 || glyph.height <= 0) {
            glyph.width = glyph.height = 0;
            return;
        }
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height),
                              0);
        std::string utf8 = Utf8(c);
        const int pen = margin;
        kv_font_render(font.handle, utf8.c_str(), &pen, 1, glyph.coverage.data(), glyph.width,
                       glyph.height);
        for (uint8_t& value : glyph.coverage) {
            value = value != 0 ? 255 : 0;
        }
    }

    static std::string Utf8(char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    std::map<std::tuple<bool, long, long>, OpenedFont> opened_;
};

}  // namespace

GlyphRasteriser& WebGlyphs() {
    static CanvasRasteriser rasteriser;
    return rasteriser;
}

}  // namespace platform::web
