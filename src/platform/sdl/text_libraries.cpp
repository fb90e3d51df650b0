/*
 * Opens two shared libraries at run time and fills a table of function pointers for each. Ttf and
 * Fontconfig each run their loader once and from then on give the same answer, the full table or
 * null. Neither depends on the other, so one can fail while the other works. Loading only looks
 * functions up: calling Init is left to the user of the table.
 */
#include "platform/sdl/text_libraries.h"

#include <mutex>

#include "platform/sdl/library_loader.h"

namespace platform::sdl {

namespace {

// The chain stops at the first function that cannot be resolved, leaving the later pointers null.
bool LoadTtf(TtfLibrary& t) {
    void* library = OpenLibrary("libSDL2_ttf-2.0.so.0");
    if (library == nullptr)
        return false;
    return Resolve(library, "TTF_Init", &t.Init) && Resolve(library, "TTF_Quit", &t.Quit) &&
           Resolve(library, "TTF_OpenFont", &t.OpenFont) &&
           Resolve(library, "TTF_OpenFontDPI", &t.OpenFontDPI) &&
           Resolve(library, "TTF_CloseFont", &t.CloseFont) &&
           Resolve(library, "TTF_SetFontKerning", &t.SetFontKerning) &&
           Resolve(library, "TTF_SetFontHinting", &t.SetFontHinting) &&
           Resolve(library, "TTF_FontAscent", &t.FontAscent) &&
           Resolve(library, "TTF_FontDescent", &t.FontDescent) &&
           Resolve(library, "TTF_GlyphMetrics32", &t.GlyphMetrics32) &&
           Resolve(library, "TTF_RenderGlyph32_Solid", &t.RenderGlyph32_Solid);
}

// A member added to FontconfigLibrary needs its own line here; without one it stays null although
// loading succeeds.
bool LoadFontconfig(FontconfigLibrary& f) {
    void* library = OpenLibrary("libfontconfig.so.1");
    if (library == nullptr)
        return false;
    return Resolve(library, "FcInit", &f.Init) && Resolve(library, "FcFini", &f.Fini) &&
           Resolve(library, "FcPatternCreate", &f.PatternCreate) &&
           Resolve(library, "FcPatternDestroy", &f.PatternDestroy) &&
           Resolve(library, "FcPatternAddString", &f.PatternAddString) &&
           Resolve(library, "FcPatternAddInteger", &f.PatternAddInteger) &&
           Resolve(library, "FcPatternAddBool", &f.PatternAddBool) &&
           Resolve(library, "FcPatternGetString", &f.PatternGetString) &&
           Resolve(library, "FcConfigSubstitute", &f.ConfigSubstitute) &&
           Resolve(library, "FcDefaultSubstitute", &f.DefaultSubstitute) &&
           Resolve(library, "FcFontMatch", &f.FontMatch);
}

}  // namespace

const TtfLibrary* Ttf() {
    static std::once_flag once;
    static TtfLibrary ttf{};
    static bool loaded = false;
    // Threads arriving during the first call wait for it to finish, so `loaded` and the table can
    // be read below without a lock.
    std::call_once(once, [] { loaded = LoadTtf(ttf); });
    return loaded ? &ttf : nullptr;
}

const FontconfigLibrary* Fontconfig() {
    static std::once_flag once;
    static FontconfigLibrary fontconfig{};
    static bool loaded = false;
    std::call_once(once, [] { loaded = LoadFontconfig(fontconfig); });
    // A partly filled table is never handed out.
    return loaded ? &fontconfig : nullptr;
}

}  // namespace platform::sdl
