// Sizing a scalable face to a character cell and an average character width.
#include "platform/text/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "platform/gdi/gdi_objects.h"
#include "platform/text/font_finder.h"

namespace platform {
namespace {

// Proportions of a face at 1000 pixels per em.
struct FaceMetrics {
    bool valid = false;
    double ascent = 0;        // above the baseline
    double cell = 0;          // ascent + descent
    double averageWidth = 0;  // the mean advance of the 52 letters A-Z and a-z
};

constexpr int kReferenceSize = 1000;
constexpr int kDefaultCellHeight = 16;

// A font's average character width is the mean advance of the capital and small letters, as
// dialog base units and the width asked of a font are measured.
constexpr int kLetterCount = 52;

// The sum of the advances of A-Z and a-z; -1 when a letter has no metrics.
long LetterAdvances(TTF_Font* font) {
    long total = 0;
    for (int i = 0; i < kLetterCount; ++i) {
        int advance = 0;
        Uint32 letter = i < 26 ? 'A' + i : 'a' + (i - 26);
        if (TTF_GlyphMetrics32(font, letter, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
            return -1;
        }
        total += advance;
    }
    return total;
}

using Key = std::tuple<std::string, int, int, bool, bool>;

// The opened fonts, closed with the text renderer when the program ends.
struct FontStore {
    std::map<Key, SizedFont> fonts;
    bool started = false;
    bool ready = false;
    ~FontStore() {
        for (auto& [key, sized] : fonts) {
            if (sized.font != nullptr) {
                TTF_CloseFont(sized.font);
            }
        }
        if (started) {
            TTF_Quit();
        }
    }
};

FontStore& Store() {
    static FontStore store;
    return store;
}

bool EnsureTtf() {
    FontStore& store = Store();
    if (!store.ready && !store.started) {
        store.started = true;
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "Kelvane: the text renderer cannot start: %s\n", TTF_GetError());
            return false;
        }
        store.ready = true;
    }
    return store.ready;
}

const FaceMetrics& MetricsOf(const std::string& file) {
    static std::map<std::string, FaceMetrics> known;
    auto it = known.find(file);
    if (it != known.end()) {
        return it->second;
    }
    FaceMetrics metrics;
    if (TTF_Font* font = TTF_OpenFont(file.c_str(), kReferenceSize)) {
        metrics.ascent = TTF_FontAscent(font);
        metrics.cell = TTF_FontAscent(font) - TTF_FontDescent(font);
        metrics.averageWidth = static_cast<double>(LetterAdvances(font)) / kLetterCount;
        metrics.valid = metrics.cell > 0 && metrics.averageWidth > 0;
        TTF_CloseFont(font);
    }
    return known.emplace(file, metrics).first->second;
}

// Opens the face at emX x emY pixels per em. With an average width asked for, the letters'
// advances at that size, rounded to whole pixels by the hinting, decide: the horizontal size is
// corrected until their mean is the width asked for (or as near as it comes).
TTF_Font* OpenScaled(const std::string& file, double emX, double emY, int averageWidth) {
    // At one point, the resolution in dots per inch is 72 times the pixels per em.
    auto vdpi = static_cast<unsigned>(std::max(1L, std::lround(emY * 72)));
    const long wanted = static_cast<long>(averageWidth) * kLetterCount;
    TTF_Font* best = nullptr;
    long bestMiss = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto hdpi = static_cast<unsigned>(std::max(1L, std::lround(emX * 72)));
        TTF_Font* font = TTF_OpenFontDPI(file.c_str(), 1, hdpi, vdpi);
        if (font == nullptr) {
            break;
        }
        TTF_SetFontKerning(font, 0);
        TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        if (averageWidth <= 0) {
            return font;
        }
        long total = LetterAdvances(font);
        long miss = total < 0 ? wanted : std::labs(total - wanted);
        if (best == nullptr || miss < bestMiss) {
            if (best != nullptr) {
                TTF_CloseFont(best);
            }
            best = font;
            bestMiss = miss;
        } else {
            TTF_CloseFont(font);
        }
        // Within half a pixel of the mean: that is the width asked for.
        if (total <= 0 || 2 * bestMiss <= kLetterCount) {
            break;
        }
        emX *= static_cast<double>(wanted) / static_cast<double>(total);
    }
    return best;
}

void ReportMissingFace(const std::string& face) {
    static std::map<std::string, bool> reported;
    if (!reported[face]) {
        reported[face] = true;
        std::fprintf(stderr, "Kelvane: no font found for \"%s\"; its text is left out\n",
                     face.c_str());
    }
}

}  // namespace

const SizedFont& FontFor(const GdiObject& object) {
    auto& opened = Store().fonts;
    bool bold = object.weight >= 600;
    Key key{object.face, object.height, object.averageWidth, bold, object.italic};
    auto it = opened.find(key);
    if (it != opened.end()) {
        return it->second;
    }

    SizedFont sized;
    sized.cellHeight = object.height > 0 ? object.height : kDefaultCellHeight;
    sized.baseline = sized.cellHeight * 4 / 5;
    std::string file = FindFontFile(object.face, bold, object.italic);
    const FaceMetrics* metrics = (!file.empty() && EnsureTtf()) ? &MetricsOf(file) : nullptr;
    if (metrics == nullptr || !metrics->valid) {
        ReportMissingFace(object.face);
        return opened.emplace(key, sized).first->second;
    }

    // A positive height is the cell height, a negative one the em height (the cell without its
    // internal leading).
    double emY;
    if (object.height > 0) {
        emY = object.height * kReferenceSize / metrics->cell;
    } else if (object.height < 0) {
        emY = -object.height;
        sized.cellHeight = static_cast<int>(std::lround(emY * metrics->cell / kReferenceSize));
    } else {
        emY = kDefaultCellHeight * kReferenceSize / metrics->cell;
    }
    sized.baseline = static_cast<int>(std::lround(emY * metrics->ascent / kReferenceSize));
    // A width asked for stretches or narrows the face to that average character width.
    double emX = object.averageWidth > 0
                     ? object.averageWidth * kReferenceSize / metrics->averageWidth
                     : emY;
    sized.font = OpenScaled(file, emX, emY, object.averageWidth);
    if (sized.font == nullptr) {
        ReportMissingFace(object.face);
    }
    return opened.emplace(key, sized).first->second;
}

}  // namespace platform
