// Finding a General MIDI sound font: SDL_SOUNDFONTS first, then where Debian's packages put
// theirs (default-GM is the link the installed font packages maintain).
#include "platform/sdl/sound_font_finder.h"

#include "platform/files/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The list starts as a copy of the defaults, made on first use, and SetSoundFontPlaces writes
// through the returned reference. Nothing locks it, so a replacement must not run alongside a
// search.
std::vector<std::string>& Places() {
    static std::vector<std::string> places = DefaultSoundFontPlaces();
    return places;
}

// A regular file with something in it: a FIFO named in SDL_SOUNDFONTS must not hold the game
// (nor, later, FluidSynth's own open).
bool Readable(const std::string& path) {
    // Four bytes are asked for and all four must arrive, so an empty or shorter file is passed
    // over.
    return ReadBoundedFile(path.c_str(), 4).bytes.size() == 4;
}

// The font as a stream, opened without blocking; only a regular file.
std::FILE* OpenFont(const std::string& path) {
    const int fd = OpenRegularFile(path.c_str(), O_RDONLY);
    if (fd < 0)
        return nullptr;
    // The stream takes over the descriptor only when fdopen succeeds; on failure it still has to
    // be closed here.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr)
        close(fd);
    return file;
}

// Building the number byte by byte makes it independent of the host's byte order and of alignment:
// 10 27 00 00 gives 0x2710, or 10000.
uint32_t ReadLittle32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool SoundFontLooksWhole(const std::string& path) {
    std::FILE* file = OpenFont(path);
    if (file == nullptr)
        return false;
    bool whole = false;
    unsigned char header[12];
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long fileSize = std::ftell(file);
        std::rewind(file);
        if (fileSize >= 12 && std::fread(header, 1, sizeof header, file) == sizeof header &&
            std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "sfbk", 4) == 0) {
            // The form must fit the file; each list inside it must fit the form.
            const uint64_t formEnd = 8 + static_cast<uint64_t>(ReadLittle32(header + 4));
            bool info = false, samples = false, presets = false, broken = false;
            uint64_t at = 12;
            // A chunk header takes eight bytes, so fewer than that left before the form's end
            // stops the walk without marking the font broken.
            while (!broken && at + 8 <= formEnd) {
                unsigned char chunk[12];
                // Twelve bytes cover the header and a list's type, but eight are enough: the last
                // chunk may hold fewer than four bytes of content.
                if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
                    std::fread(chunk, 1, sizeof chunk, file) < 8) {
                    broken = true;
                    break;
                }
                const uint64_t size = ReadLittle32(chunk + 4);
                // The sum is done in 64 bits, so a size near the 32-bit limit cannot wrap round
                // and appear to fit.
                if (at + 8 + size > formEnd) {
                    broken = true;
                    break;
                }
                if (std::memcmp(chunk, "LIST", 4) == 0 && size >= 4) {
                    info = info || std::memcmp(chunk + 8, "INFO", 4) == 0;
                    samples = samples || std::memcmp(chunk + 8, "sdta", 4) == 0;
                    presets = presets || std::memcmp(chunk + 8, "pdta", 4) == 0;
                }
                // RIFF pads odd-sized chunks to an even length: a chunk of size 5 at 12 is
                // followed by one at 12 + 8 + 5 + 1 = 26.
                at += 8 + size + (size & 1);
            }
            // The lists may come in any order and other chunks may stand between them. Bytes after
            // the form's end are accepted; a form longer than the file is not.
            whole =
                !broken && formEnd <= static_cast<uint64_t>(fileSize) && info && samples && presets;
        }
    }
    std::fclose(file);
    return whole;
}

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
        // The last entry ends at the list's size, which puts `start` one past it and ends the
        // loop. "a::b" yields "a", an empty entry that is skipped, and "b".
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
    for (const std::string& place : places) {
        if (usable(place))
            return place;
    }
    return std::string();
}

std::string FindSoundFont() {
    // The variable is read anew on each call. Readable looks at four bytes only, so a font found
    // here has not been through SoundFontLooksWhole.
    return FindSoundFont(std::getenv("SDL_SOUNDFONTS"), Places(), Readable);
}

// The change affects later calls of the overload without arguments; the other one searches just
// the places it is given.
void SetSoundFontPlaces(std::vector<std::string> places) {
    Places() = std::move(places);
}

}  // namespace platform
