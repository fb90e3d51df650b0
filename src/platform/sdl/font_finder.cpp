// Font files through fontconfig, remembered per face and style.
#include "platform/sdl/font_finder.h"

#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/sdl/text_libraries.h"

namespace platform {
namespace {

// Turns a face and style into a font file path. FindFontFile looks in its map first; on a miss it
// sends the name chosen here to Query, which has EnsureFontconfig start the library and then asks
// for the best match. An empty path means that no file was found.
std::string FamilyFor(const std::string& face) {
    return face.empty() ? "Liberation Sans" : face;
}

void EndFontconfig() {
    sdl::Fontconfig()->Fini();
}

bool EnsureFontconfig() {
    // Runs once, at the first query; a failure is kept too, so later queries return empty without
    // another try.
    static bool ready = [] {
        if (sdl::Fontconfig() == nullptr || sdl::Fontconfig()->Init() == FcFalse) {
            return false;
        }
        // The library's own tables go when the program ends.
        std::atexit(EndFontconfig);
        return true;
    }();
    return ready;
}

std::string Query(const std::string& family, bool bold, bool italic) {
    if (!EnsureFontconfig()) {
        return {};
    }
    const sdl::FontconfigLibrary* fc = sdl::Fontconfig();
    FcPattern* pattern = fc->PatternCreate();
    fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc->PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->PatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc->PatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FontMatch: the first applies the configured rules, such
    // as family aliases, and the second fills in what the pattern leaves unset.
    fc->ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->FontMatch(nullptr, pattern, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (fc->PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // Copied now, because path points into match, which is destroyed below.
            file = reinterpret_cast<const char*>(path);
        }
        fc->PatternDestroy(match);
    }
    fc->PatternDestroy(pattern);
    return file;
}

}  // namespace

std::string FindFontFile(const std::string& face, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::string> found;
    auto key = std::make_tuple(face, bold, italic);
    auto it = found.find(key);
    if (it != found.end()) {
        return it->second;
    }
    std::string file = Query(FamilyFor(face), bold, italic);
    // Empty results are kept as well, so a face that found nothing is not queried again.
    found.emplace(key, file);
    return file;
}

}  // namespace platform
