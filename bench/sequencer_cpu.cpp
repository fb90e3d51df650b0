// How much processor time the sequencer costs while music plays: opens the audio device (SDL's
// dummy driver unless SDL_AUDIODRIVER says otherwise), plays a MIDI file through the sequencer for
// about ten seconds and measures this process's CPU time against the wall clock. The goal is at
// most 3 % of one core.
//
//   sequencer_cpu [file.MID] [seconds]
//
// Without a file it plays a generated piece with a melody and three-note chords, four notes a
// second, on two instruments.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/core.h"
#include "platform/multimedia/fixtures.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sequencer.h"
#include "platform/sdl/audio_test_device.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
    return SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency());
}

// CPU percentage of one core over `seconds` of waiting.
double Measure(double seconds) {
    const double cpu0 = CpuSeconds();
    const double wall0 = WallSeconds();
    while (WallSeconds() - wall0 < seconds)
        SDL_Delay(50);
    return 100.0 * (CpuSeconds() - cpu0) / (WallSeconds() - wall0);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_test::InstallAudioTestDevice();
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    std::string file;
    std::string dir;
    if (argc > 1) {
        file = argv[1];
    } else {
        dir = fixtures::TempDir();
        file = fixtures::WriteFile(dir, "bench.MID",
                                   fixtures::BusyMidi(static_cast<int>(seconds) + 5));
    }

    // A silent sound first opens the device, so that the idle mixer can be measured apart.
    const std::string silence =
        dir.empty()
            ? std::string()
            : fixtures::WriteFile(dir, "silence.wav", fixtures::ToneWav(8000, 1, 8, 1, 0, 0));
    if (!silence.empty())
        sndPlaySound(silence.c_str(), SND_SYNC);
    const double idle = silence.empty() ? -1 : Measure(seconds / 5);

    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = file.c_str();
    MCIERROR result =
        mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, &open);
    MCI_PLAY_PARMS play;
    if (result == 0)
        result = mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play);
    if (result != 0) {
        char text[100];
        mciGetErrorString(result, text, sizeof text);
        std::fprintf(stderr, "sequencer_cpu: %s (code %u)\n", text, static_cast<unsigned>(result));
        return 2;
    }
    const double cpu = Measure(seconds);
    const bool stillPlaying = platform::SequencerPlaying();
    mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr);
    platform::ShutdownSound();
    if (!dir.empty())
        fixtures::RemoveDir(dir);

    std::printf("audio driver: %s\n", std::getenv("SDL_AUDIODRIVER"));
    std::printf("file: %s%s\n", argc > 1 ? file.c_str() : "generated piece",
                stillPlaying ? "" : " (ended before the measurement did)");
    if (idle >= 0)
        std::printf("audio device open, no music: %.2f %% of one core\n", idle);
    std::printf(
        "sequencer with music playing: %.2f %% of one core over %.1f s (goal: at most 3 %%)\n", cpu,
        seconds);
    return cpu <= 3.0 ? 0 : 1;
}
