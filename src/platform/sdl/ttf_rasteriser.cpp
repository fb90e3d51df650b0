// Glyphs through SDL_ttf: a face's designed advances from the font at its design resolution,
// each character's coverage from the font opened at the size asked for, with hinting, one bit a
// pixel (no blending, as the original's text had none).
#include "platform/sdl/ttf_rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/font_finder.h"
#include "platform/sdl/text_libraries.h"

namespace platform {
namespace {

using sdl::Ttf;

// Advances are read at this many pixels per em, unhinted: the design units of the faces we use
// (2048 to the em) as whole pixels.
constexpr int kDesignSize = 2048;

struct FontCloser {
    void operator()(TTF_Font* font) const { Ttf()->CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

class SdlTtfRasteriser : public GlyphRasteriser {
  public:
    ~SdlTtfRasteriser() override {
        design_.clear();
        sized_.clear();
        if (ready_) {
            Ttf()->Quit();
        }
    }

    bool Proportions(const FontFace& face, FaceProportions& proportions) override {
        TTF_Font* design = DesignFont(face);
        if (design == nullptr) {
            return false;
        }
        proportions.ascent = static_cast<double>(Ttf()->FontAscent(design)) / kDesignSize;
        proportions.descent = static_cast<double>(-Ttf()->FontDescent(design)) / kDesignSize;
        return true;
    }

    bool Rasterise(const FontFace& face, PixelSize size, std::u32string_view run, bool coverage,
                   std::vector<Glyph>& glyphs) override {
        glyphs.clear();
        TTF_Font* design = DesignFont(face);
        TTF_Font* sized = coverage ? SizedFont(face, size) : nullptr;
        if (design == nullptr || (coverage && sized == nullptr)) {
            return false;
        }
        for (char32_t c : run) {
            Glyph glyph;
            int advance = 0;
            if (Ttf()->GlyphMetrics32(design, c, nullptr, nullptr, nullptr, nullptr, &advance) ==
                0) {
                glyph.advance = advance * size.across / kDesignSize;
            }
            if (coverage) {
                Draw(sized, c, glyph);
            }
            glyphs.push_back(std::move(glyph));
        }
        return true;
    }

  private:
    bool Start() {
        if (!started_) {
            started_ = true;
            if (Ttf() == nullptr) {
                std::fprintf(stderr,
                             "Kelvane: the text renderer cannot start: "
                             "libSDL2_ttf-2.0.so.0 cannot be loaded\n");
                return false;
            }
            ready_ = Ttf()->Init() == 0;
            if (!ready_) {
                std::fprintf(stderr, "Kelvane: the text renderer cannot start: %s\n",
                             TTF_GetError());
            }
        }
        return ready_;
    }

    std::string FileFor(const FontFace& face) {
        std::string file = FindFontFile(face.family, face.bold, face.italic);
        if (file.empty() && reported_.emplace(face.family, true).second) {
            std::fprintf(stderr, "Kelvane: no font found for \"%s\"; its text is left out\n",
                         face.family.c_str());
        }
        return file;
    }

    // The face's file opened by `open` (given the file's name), without kerning and with
    // `hinting`; none when there is no file or no text renderer.
    template <typename OpenFile>
    FontHandle Open(const FontFace& face, int hinting, OpenFile open) {
        FontHandle font;
        std::string file = FileFor(face);
        if (!file.empty() && Start()) {
            font.reset(open(file.c_str()));
            if (font != nullptr) {
                Ttf()->SetFontKerning(font.get(), 0);
                Ttf()->SetFontHinting(font.get(), hinting);
            }
        }
        return font;
    }

    TTF_Font* DesignFont(const FontFace& face) {
        auto key = std::make_tuple(face.family, face.bold, face.italic);
        auto it = design_.find(key);
        if (it != design_.end()) {
            return it->second.get();
        }
        FontHandle font = Open(face, TTF_HINTING_NONE,
                               [](const char* file) { return Ttf()->OpenFont(file, kDesignSize); });
        return design_.emplace(key, std::move(font)).first->second.get();
    }

    TTF_Font* SizedFont(const FontFace& face, PixelSize size) {
        // At one point, the resolution in dots per inch is 72 times the pixels per em.
        auto hdpi = static_cast<unsigned>(std::max(1L, std::lround(size.across * 72)));
        auto vdpi = static_cast<unsigned>(std::max(1L, std::lround(size.down * 72)));
        auto key = std::make_tuple(face.family, face.bold, face.italic, hdpi, vdpi);
        auto it = sized_.find(key);
        if (it != sized_.end()) {
            return it->second.get();
        }
        FontHandle font = Open(face, TTF_HINTING_NORMAL, [&](const char* file) {
            return Ttf()->OpenFontDPI(file, 1, hdpi, vdpi);
        });
        return sized_.emplace(key, std::move(font)).first->second.get();
    }

    // The character's one-bit picture. SDL_ttf draws a lone glyph with its origin moved right
    // and down by whatever of the glyph lies left of the origin or above the font's ascent, so
    // the glyph's box (its metrics) is found there.
    static void Draw(TTF_Font* font, char32_t c, Glyph& glyph) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (Ttf()->GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, nullptr) != 0 ||
            maxX <= minX || maxY <= minY) {
            return;
        }
        SDL_Surface* picture = Ttf()->RenderGlyph32_Solid(font, c, SDL_Color{255, 255, 255, 255});
        if (picture == nullptr) {
            return;
        }
        const int ascent = Ttf()->FontAscent(font);
        const int column0 = std::max(0, -minX) + minX;
        const int row0 = std::max(0, maxY - ascent) + ascent - maxY;
        glyph.left = minX;
        glyph.top = -maxY;
        glyph.width = maxX - minX;
        glyph.height = maxY - minY;
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height),
                              0);
        SDL_LockSurface(picture);
        for (int row = 0; row < glyph.height; ++row) {
            int sourceRow = row0 + row;
            if (sourceRow < 0 || sourceRow >= picture->h) {
                continue;
            }
            const auto* in = static_cast<const Uint8*>(picture->pixels) +
                             static_cast<ptrdiff_t>(sourceRow) * picture->pitch;
            for (int column = 0; column < glyph.width; ++column) {
                int sourceColumn = column0 + column;
                if (sourceColumn >= 0 && sourceColumn < picture->w && in[sourceColumn] != 0) {
                    glyph.coverage[static_cast<size_t>(row) * static_cast<size_t>(glyph.width) +
                                   static_cast<size_t>(column)] = 255;
                }
            }
        }
        SDL_UnlockSurface(picture);
        SDL_FreeSurface(picture);
    }

    bool started_ = false;
    bool ready_ = false;
    std::map<std::tuple<std::string, bool, bool>, FontHandle> design_;
    std::map<std::tuple<std::string, bool, bool, unsigned, unsigned>, FontHandle> sized_;
    std::map<std::string, bool> reported_;
};

}  // namespace

GlyphRasteriser& TtfRasteriser() {
    static SdlTtfRasteriser rasteriser;
    return rasteriser;
}

}  // namespace platform
