// How long a song takes to load: the synthesizer made, the sound font imported, the song's first
// instruments read and its player ready, as the game's loading thread does it. Each of the game's
// songs is loaded through its view of the font and with the whole font, alternately, and the
// median wall-clock time of each is printed in milliseconds.
//
//   song_load SONG_FOLDER [loads per song and way, default 10]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"
#include "platform/sdl/sound_font_view.h"

namespace {

double LoadMilliseconds(const std::string& font, const std::string& song, bool view) {
    platform::sdl::UseSoundFontViews(view);
    std::vector<int16_t> none;
    const auto start = std::chrono::steady_clock::now();
    if (platform::sdl::RenderSong(font, song, 22050, 0, &none) != 0) {
        std::fprintf(stderr, "cannot load %s\n", song.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: song_load SONG_FOLDER [loads]\n");
        return 2;
    }
    const int loads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const std::string font = platform::FindSoundFont();
    if (font.empty()) {
        std::fprintf(stderr, "no sound font\n");
        return 1;
    }
    for (const char* name : {"1.MID", "2.MID", "5.MID", "8.MID", "A.MID", "BNEW.MID"}) {
        const std::string song = std::string(argv[1]) + "/" + name;
        std::vector<double> viewed, whole;
        for (int i = 0; i < loads; ++i) {
            viewed.push_back(LoadMilliseconds(font, song, true));
            whole.push_back(LoadMilliseconds(font, song, false));
        }
        std::printf("song load %-8s through its view %.1f ms, whole font %.1f ms (median of %d)\n",
                    name, Median(viewed), Median(whole), loads);
    }
    platform::sdl::UseSoundFontViews(true);
    return 0;
}
