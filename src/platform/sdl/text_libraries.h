// SDL_ttf and fontconfig, opened the first time text is drawn rather than when the program
// starts: the first frame has no text, and the two bring a dozen libraries with them (FreeType,
// HarfBuzz, GLib, ...). Their headers give the types only; every call goes through the functions
// resolved here.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace platform::sdl {

struct TtfLibrary {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_Quit) Quit;
    decltype(&::TTF_OpenFont) OpenFont;
    decltype(&::TTF_OpenFontDPI) OpenFontDPI;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_SetFontKerning) SetFontKerning;
    decltype(&::TTF_SetFontHinting) SetFontHinting;
    decltype(&::TTF_FontAscent) FontAscent;
    decltype(&::TTF_FontDescent) FontDescent;
    decltype(&::TTF_GlyphMetrics32) GlyphMetrics32;
    decltype(&::TTF_RenderGlyph32_Solid) RenderGlyph32_Solid;
};

struct FontconfigLibrary {
    decltype(&::FcInit) Init;
    decltype(&::FcFini) Fini;
    decltype(&::FcPatternCreate) PatternCreate;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcPatternAddString) PatternAddString;
    decltype(&::FcPatternAddInteger) PatternAddInteger;
    decltype(&::FcPatternAddBool) PatternAddBool;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
};

// The text renderer's functions, the library opened on the first call; null when it cannot be
// opened or lacks one of them, on that and every later call.
const TtfLibrary* Ttf();
// The same for fontconfig.
const FontconfigLibrary* Fontconfig();

}  // namespace platform::sdl
