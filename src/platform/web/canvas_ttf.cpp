// Text through the browser's canvas: the Liberation faces the page loaded, sized in pixels per em
// as the core asks, each character advanced by its whole-pixel width and drawn without blending.
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/web/web_bridge.h"

// Implements the SDL_ttf calls on top of the page's canvas. Opening a font gets a handle and
// whole-pixel ascent and descent from the page; measuring and drawing then decode the UTF-8 text
// the same way and add up the same advances, so their widths agree. Each font remembers the
// advances it has asked for, which saves repeated calls to the page. A rendered surface belongs to
// the caller until SDL_FreeSurface.
struct _TTF_Font {
    int handle = 0;
    int ascent = 0;
    int descent = 0;  // negative, below the baseline
    std::map<Uint32, int> advances;
};

namespace {

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<Uint32> CodePoints(const char* text) {
    std::vector<Uint32> points;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        Uint32 c = *p;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        const unsigned char* start = p++;
        // Keeps the payload bits of the lead byte: C3 A9 starts as 0x03 and becomes 0x03 << 6 |
        // 0x29 = 0xE9.
        Uint32 point = more == 0 ? c : (c & (0x3F >> more));
        for (int i = 0; i < more; ++i, ++p) {
            // The terminating zero fails this test too, so a sequence cut short never reads past
            // the end; decoding resumes at the byte after the lead.
            if ((*p & 0xC0) != 0x80) {
                point = *start;
                p = start + 1;
                break;
            }
            point = (point << 6) | (*p & 0x3F);
        }
        points.push_back(point);
    }
    return points;
}

int Advance(TTF_Font* font, Uint32 point) {
    auto it = font->advances.find(point);
    if (it != font->advances.end()) {
        return it->second;
    }
    int advance = kv_font_advance(font->handle, point);
    font->advances.emplace(point, advance);
    return advance;
}

}  // namespace

int TTF_Init() {
    return 0;
}
void TTF_Quit() {}
const char* TTF_GetError() {
    return "the page has no such face";
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    return TTF_OpenFontDPI(file, ptsize, 72, 72);
}

TTF_Font* TTF_OpenFontDPI(const char* file, int ptsize, unsigned hdpi, unsigned vdpi) {
    if (file == nullptr || ptsize <= 0) {
        return nullptr;
    }
    // The style is read from the file name alone, and only bold is told apart.
    const bool bold = std::strstr(file, "Bold") != nullptr;
    auto* font = new TTF_Font;
    // At one point a pixel, the pixels per em are the resolution over 72.
    font->handle = kv_font_open(bold ? 1 : 0, ptsize * hdpi / 72.0, ptsize * vdpi / 72.0,
                                &font->ascent, &font->descent);
    if (font->handle <= 0) {
        delete font;
        return nullptr;
    }
    return font;
}

void TTF_CloseFont(TTF_Font* font) {
    delete font;
}
void TTF_SetFontKerning(TTF_Font*, int) {}
void TTF_SetFontHinting(TTF_Font*, int) {}

int TTF_FontAscent(const TTF_Font* font) {
    return font->ascent;
}
int TTF_FontDescent(const TTF_Font* font) {
    return font->descent;
}

int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int*, int*, int*, int*, int* advance) {
    if (font == nullptr) {
        return -1;
    }
    if (advance != nullptr) {
        *advance = Advance(font, ch);
    }
    return 0;
}

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    if (font == nullptr || text == nullptr) {
        return -1;
    }
    int width = 0;
    for (Uint32 point : CodePoints(text)) {
        width += Advance(font, point);
    }
    if (w != nullptr) {
        *w = width;
    }
    // The descent is negative, so subtracting it adds: 12 and -3 give 15 rows.
    if (h != nullptr) {
        *h = font->ascent - font->descent;
    }
    return 0;
}

SDL_Surface* TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color) {
    if (font == nullptr || text == nullptr) {
        return nullptr;
    }
    std::vector<Uint32> points = CodePoints(text);
    std::vector<int> pens;
    int width = 0;
    for (Uint32 point : points) {
        // The pen is taken before the advance is added: advances 7 and 5 give pens 0 and 7, width
        // 12.
        pens.push_back(width);
        width += Advance(font, point);
    }
    auto* surface = new SDL_Surface;
    surface->w = width;
    surface->h = font->ascent - font->descent;
    surface->pitch = width;
    // The parentheses zero the map, so pixels left unmarked read as background.
    auto* coverage = new uint8_t[static_cast<size_t>(width) * surface->h + 1]();
    surface->pixels = coverage;
    if (width > 0 && surface->h > 0) {
        kv_font_render(font->handle, text, pens.data(), static_cast<int>(pens.size()), coverage,
                       width, surface->h);
    }
    return surface;
}

void SDL_FreeSurface(SDL_Surface* surface) {
    if (surface != nullptr) {
        // Must match the uint8_t array allocated in TTF_RenderUTF8_Solid.
        delete[] static_cast<uint8_t*>(surface->pixels);
        delete surface;
    }
}
