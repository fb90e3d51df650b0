// Sizing a scalable face to a character cell and an average character width.
#include "platform/text/font_cache.h"

#include <strings.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/device.h"
#include "platform/gdi/gdi_objects.h"

namespace platform {
namespace {

constexpr double kReferenceSize = 1000;  // pixels per em at which a face's averages are taken
constexpr int kDefaultCellHeight = 16;
constexpr const char* kBitmapFaceStandIn = "Liberation Sans";

// A TrueType face's average character width is the weighted average of the advances of the
// small letters and the space, with the traditional letter frequencies (per thousand). This is
// the width a font asked for with a width is sized to.
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                    56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;
constexpr int kWeightTotal = 1000;

// The bitmap faces of the original desktop (the dialog font) are measured as dialog base units
// are: the mean advance of A-Z and a-z. Their stand-in is sized so that this mean is the width
// asked for, which keeps the dialogs' base units.
constexpr int kLetterCount = 52;

// The face's average width at the reference size by the measure its kind of face takes; 0 when
// it cannot be measured.
double AverageWidth(GlyphRasteriser& rasteriser, const FontFace& face, bool bitmapFace) {
    std::u32string letters;
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        letters += c;
    }
    if (bitmapFace) {
        for (char32_t c = U'A'; c <= U'Z'; ++c) {
            letters += c;
        }
    } else {
        letters += U' ';
    }
    std::vector<Glyph> glyphs;
    if (!rasteriser.Rasterise(face, PixelSize{kReferenceSize, kReferenceSize}, letters, false,
                              glyphs) ||
        glyphs.size() != letters.size()) {
        return 0;
    }
    double total = 0;
    if (bitmapFace) {
        for (const Glyph& glyph : glyphs) {
            total += glyph.advance;
        }
        return total / kLetterCount;
    }
    for (int i = 0; i < 26; ++i) {
        total += kLetterWeights[i] * glyphs[static_cast<size_t>(i)].advance;
    }
    total += kSpaceWeight * glyphs[26].advance;
    return total / kWeightTotal;
}

struct FaceFacts {
    bool valid = false;
    FaceProportions proportions;
    double averageWidth = 0;  // at the reference size
};

using FaceKey = std::tuple<GlyphRasteriser*, std::string, bool, bool, bool>;
using FontKey = std::tuple<GlyphRasteriser*, std::string, int, int, bool, bool>;

const FaceFacts& FactsOf(GlyphRasteriser& rasteriser, const FontFace& face, bool bitmapFace) {
    static std::map<FaceKey, FaceFacts> known;
    FaceKey key{&rasteriser, face.family, face.bold, face.italic, bitmapFace};
    auto it = known.find(key);
    if (it != known.end()) {
        return it->second;
    }
    FaceFacts facts;
    if (rasteriser.Proportions(face, facts.proportions)) {
        facts.averageWidth = AverageWidth(rasteriser, face, bitmapFace);
        facts.valid =
            facts.proportions.ascent + facts.proportions.descent > 0 && facts.averageWidth > 0;
    }
    return known.emplace(key, facts).first->second;
}

}  // namespace

bool IsBitmapFace(const std::string& face) {
    for (const char* bitmapFace : {"MS Sans Serif", "System", "MS Shell Dlg", "Helv"}) {
        if (strcasecmp(face.c_str(), bitmapFace) == 0) {
            return true;
        }
    }
    return false;
}

SizedFont& FontFor(const GdiObject& object) {
    static std::map<FontKey, SizedFont> opened;
    GlyphRasteriser& rasteriser = CurrentDevice().Glyphs();
    const bool bold = object.weight >= 600;
    FontKey key{&rasteriser, object.face, object.height, object.averageWidth, bold, object.italic};
    auto it = opened.find(key);
    if (it != opened.end()) {
        return it->second;
    }

    SizedFont sized;
    sized.rasteriser = &rasteriser;
    sized.cellHeight = object.height > 0 ? object.height : kDefaultCellHeight;
    sized.baseline = sized.cellHeight * 4 / 5;
    const bool bitmapFace = IsBitmapFace(object.face);
    sized.face.family = bitmapFace ? kBitmapFaceStandIn : object.face;
    sized.face.bold = bold;
    sized.face.italic = object.italic;
    const FaceFacts& facts = FactsOf(rasteriser, sized.face, bitmapFace);
    if (!facts.valid) {
        return opened.emplace(key, sized).first->second;
    }

    // A positive height is the cell height, a negative one the em height (the cell without its
    // internal leading).
    const double cell = facts.proportions.ascent + facts.proportions.descent;
    double emY;
    if (object.height > 0) {
        emY = object.height / cell;
    } else if (object.height < 0) {
        emY = -object.height;
        sized.cellHeight = static_cast<int>(std::lround(emY * cell));
    } else {
        emY = kDefaultCellHeight / cell;
    }
    sized.baseline = static_cast<int>(std::lround(emY * facts.proportions.ascent));
    // A width asked for stretches or narrows the face to that average character width.
    double emX =
        object.averageWidth > 0 ? object.averageWidth * kReferenceSize / facts.averageWidth : emY;
    sized.size = PixelSize{emX, emY};
    sized.valid = true;
    return opened.emplace(key, sized).first->second;
}

LaidOutRun LayOut(SizedFont& font, std::u32string_view text) {
    LaidOutRun run;
    if (!font.valid || text.empty()) {
        return run;
    }
    // Characters not met before are rasterised together, once.
    std::u32string missing;
    for (char32_t c : text) {
        if (font.glyphs.find(c) == font.glyphs.end() && missing.find(c) == std::u32string::npos) {
            missing += c;
        }
    }
    if (!missing.empty()) {
        std::vector<Glyph> glyphs;
        if (font.rasteriser->Rasterise(font.face, font.size, missing, true, glyphs) &&
            glyphs.size() == missing.size()) {
            for (size_t i = 0; i < missing.size(); ++i) {
                font.glyphs.emplace(missing[i], std::move(glyphs[i]));
            }
        } else {
            for (char32_t c : missing) {
                font.glyphs.emplace(c, Glyph{});
            }
        }
    }
    double pen = 0;
    for (char32_t c : text) {
        const Glyph& glyph = font.glyphs.find(c)->second;
        run.origins.push_back(static_cast<int>(std::lround(pen)));
        run.glyphs.push_back(&glyph);
        pen += glyph.advance;
    }
    run.width = static_cast<int>(std::lround(pen));
    return run;
}

}  // namespace platform
