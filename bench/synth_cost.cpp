// What the synthesizer costs per second of music, offline: each song is rendered for 30 s with the
// game's settings (22 050 Hz, fourth-order interpolation, 64 voices, reverb and chorus on, samples
// loaded as instruments are chosen) and with one setting changed at a time, and the processor time
// of the rendering thread is printed as milliseconds per second of music (= tenths of a percent
// of one core while it plays), so that the choice of settings can be made again.
//
//   synth_cost SONG_FOLDER [seconds]    (the sound font is found as the game finds it)
#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/sdl/sound_font_finder.h"

namespace {

struct Setting {
    const char* name;
    double rate;
    int interpolation;  // FLUID_INTERP_*
    int voices;
    bool effects;  // reverb and chorus
};

// The game's own settings first.
const Setting kSettings[] = {
    {"chosen: 22050 Hz, 4th order, 64 voices", 22050, FLUID_INTERP_4THORDER, 64, true},
    {"44100 Hz", 44100, FLUID_INTERP_4THORDER, 64, true},
    {"linear interpolation", 22050, FLUID_INTERP_LINEAR, 64, true},
    {"7th-order interpolation", 22050, FLUID_INTERP_7THORDER, 64, true},
    {"32 voices", 22050, FLUID_INTERP_4THORDER, 32, true},
    {"reverb and chorus off", 22050, FLUID_INTERP_4THORDER, 64, false},
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Milliseconds of processor time per second of music, the most voices heard at once; -1 when the
// song cannot be rendered.
double Render(const std::string& font, const std::string& song, const Setting& setting, int seconds,
              int& mostVoices) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", setting.rate);
    fluid_settings_setint(settings, "synth.polyphony", setting.voices);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid_settings_setint(settings, "synth.reverb.active", setting.effects ? 1 : 0);
    fluid_settings_setint(settings, "synth.chorus.active", setting.effects ? 1 : 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    double cost = -1;
    mostVoices = 0;
    if (synth != nullptr && fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED) {
        fluid_synth_set_interp_method(synth, -1, setting.interpolation);
        fluid_player_t* player = new_fluid_player(synth);
        if (player != nullptr && fluid_player_add(player, song.c_str()) == FLUID_OK &&
            fluid_player_play(player) == FLUID_OK) {
            constexpr int kPeriod = 1024;  // the game's audio period
            std::vector<float> left(kPeriod), right(kPeriod);
            const long total = static_cast<long>(setting.rate) * seconds;
            const double start = ThreadCpuSeconds();
            for (long done = 0; done < total; done += kPeriod) {
                fluid_synth_write_float(synth, kPeriod, left.data(), 0, 1, right.data(), 0, 1);
                mostVoices = std::max(mostVoices, fluid_synth_get_active_voice_count(synth));
            }
            cost = (ThreadCpuSeconds() - start) * 1000.0 / seconds;
            fluid_player_stop(player);
        }
        if (player != nullptr) {
            delete_fluid_player(player);
        }
    }
    if (synth != nullptr) {
        delete_fluid_synth(synth);
    }
    delete_fluid_settings(settings);
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: synth_cost SONG_FOLDER [seconds]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const std::string font = platform::FindSoundFont();
    if (font.empty()) {
        std::fprintf(stderr, "synth_cost: no General MIDI sound font found\n");
        return 1;
    }
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    char* resolved = realpath(font.c_str(), nullptr);
    std::printf("synthesizer cost, %d s of each song rendered offline with %s\n", seconds,
                resolved != nullptr ? resolved : font.c_str());
    std::free(resolved);
    std::printf(
        "ms of processor per second of music (%% of one core x 10), most voices sounding\n");
    const char* const songs[] = {"A.MID", "2.MID", "BNEW.MID", "8.MID", "1.MID", "5.MID"};
    std::printf("%-42s", "");
    for (const char* song : songs) {
        std::printf(" %12s", song);
    }
    std::printf("\n");
    for (const Setting& setting : kSettings) {
        std::printf("%-42s", setting.name);
        for (const char* song : songs) {
            int voices = 0;
            const double cost = Render(font, folder + "/" + song, setting, seconds, voices);
            if (cost < 0) {
                std::printf(" %12s", "-");
            } else {
                std::printf(" %7.2f (%2d)", cost, voices);
            }
        }
        std::printf("\n");
    }
    return 0;
}
