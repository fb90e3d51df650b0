// Finding a General MIDI sound font: SDL_SOUNDFONTS first, then where Debian's packages put
// theirs (default-GM is the link the installed font packages maintain).
#include "platform/sound_font_finder.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The list starts as a copy of the defaults, made on the first call, so SetSoundFontPlaces can
// replace it without changing what DefaultSoundFontPlaces returns.
std::vector<std::string>& Places() {
    static std::vector<std::string> places = DefaultSoundFontPlaces();
    return places;
}

// Opening alone is not enough: on Linux fopen can open a directory for reading, and an empty file
// opens too. Asking for four bytes rejects both.
bool Readable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char first[4];
    const bool ok = std::fread(first, 1, sizeof first, file) == sizeof first;
    std::fclose(file);
    return ok;
}

}  // namespace

const std::vector<std::string>& DefaultSoundFontPlaces() {
    static const std::vector<std::string> places = {
        "/usr/share/sounds/sf2/default-GM.sf2",        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3",
    };
    return places;
}

std::string FindSoundFont(const char* environmentList, const std::vector<std::string>& places,
                          const std::function<bool(const std::string&)>& usable) {
    if (environmentList != nullptr) {
        std::string list = environmentList;
        size_t start = 0;
        // With "a.sf2:b.sf2" (11 characters) the entries start at 0 and 6, and start then becomes
        // 12, which ends the loop. An empty list or a trailing colon gives one more pass with an
        // empty entry, which is skipped.
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            std::string entry = list.substr(start, end - start);
            if (!entry.empty() && usable(entry))
                return entry;
            start = end + 1;
        }
    }
    // Reached when the variable is unset or none of its entries is usable; the first usable place
    // wins, so order is preference.
    for (const std::string& place : places) {
        if (usable(place))
            return place;
    }
    return std::string();
}

std::string FindSoundFont() {
    return FindSoundFont(std::getenv("SDL_SOUNDFONTS"), Places(), Readable);
}

void SetSoundFontPlaces(std::vector<std::string> places) {
    Places() = std::move(places);
}

}  // namespace platform
