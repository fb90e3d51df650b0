// The mixed output of a game's sounds over one song, recorded by SDL's disk driver: the song plays
// through the sequencer from its start to its table time, and every five seconds the sounds of a
// game land on it as the game plays them (three squish effects from memory, each cutting off the
// one before, then a pop from memory or a voice by name, heard to its end). It counts the samples
// at full scale; bench/mix_levels.sh records each song and adds sox's figures.
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw SDL_DISKAUDIODELAY=0
//   mix_recording SONG.MID SECONDS [ASSETS_DIR] [mix|music|effects]
//
// The sounds are paced by the recording's own clock (the file's length), not the wall clock. The
// music's renderer keeps to real time (it never runs far ahead of the wall clock), so a recording
// lasts as long as its song even with SDL_DISKAUDIODELAY=0.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/multimedia/multimedia.h"
#include "platform/sdl/audio_test_device.h"
#include "platform/sdl/sdl_audio.h"

namespace {

constexpr double kFrameBytes = 4;  // 16-bit stereo
constexpr double kRate = 22050;
std::string output;
double start = 0;  // the recording's time when the song began

double FileSeconds() {
    struct stat info {};
    if (stat(output.c_str(), &info) != 0)
        return 0;
    return static_cast<double>(info.st_size) / kFrameBytes / kRate;
}

// Seconds since the song began.
double RecordedSeconds() {
    return FileSeconds() - start;
}

void WaitUntil(double seconds) {
    while (RecordedSeconds() < seconds)
        SDL_Delay(0);
}

// A whole WAV file in a movable block, as the game keeps its effects.
const char* Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    char* address = static_cast<char*>(GlobalLock(block));
    std::memcpy(address, bytes.data(), bytes.size());
    return address;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::getenv("SDL_DISKAUDIOFILE") == nullptr) {
        std::fprintf(stderr,
                     "usage: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw "
                     "mix_recording SONG.MID SECONDS [ASSETS_DIR] [mix|music|effects]\n");
        return 2;
    }
    output = std::getenv("SDL_DISKAUDIOFILE");
    const std::string song = argv[1];
    const double seconds = std::atof(argv[2]);
    const std::string assets = argc > 3 ? argv[3] : "assets";
    const std::string mode = argc > 4 ? argv[4] : "mix";
    audio_test::InstallAudioTestDevice();

    const char* squish = Load(assets + "/squish.wav");
    const char* pop = Load(assets + "/pop.wav");
    const char* voices[] = {"topscore.wav", "top10.wav", "waytogo.wav", "tryagain.wav",
                            "plyagain.wav"};
    if (squish == nullptr || pop == nullptr) {
        std::fprintf(stderr, "mix_recording: no squish.wav or pop.wav in %s\n", assets.c_str());
        return 2;
    }
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = song.c_str();
    if (mode != "effects") {
        MCIERROR result =
            mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, &open);
        MCI_PLAY_PARMS play;
        if (result == 0)
            result = mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play);
        if (result != 0) {
            std::fprintf(stderr, "mix_recording: %s: MCI error %u\n", song.c_str(),
                         static_cast<unsigned>(result));
            return 2;
        }
        // The synthesizer loads on a thread of its own while the driver runs ahead.
        platform::sdl::WaitForMusicLoaded();
    } else {
        sndPlaySound(pop, SND_MEMORY | SND_SYNC);  // opens the device
    }
    start = FileSeconds();
    int round = 0;
    for (double at = 5; at + 5 <= seconds; at += 5, ++round) {
        WaitUntil(at);
        if (mode == "music")
            continue;
        for (int i = 0; i < 3; ++i) {
            WaitUntil(at + 0.12 * i);
            sndPlaySound(squish, SND_MEMORY | SND_ASYNC);
        }
        WaitUntil(at + 0.5);
        if (round % 2 == 0)
            sndPlaySound(pop, SND_MEMORY | SND_SYNC);
        else
            sndPlaySound((assets + "/" + voices[(round / 2) % 5]).c_str(), SND_SYNC);
    }
    WaitUntil(seconds);
    if (mode != "effects")
        mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr);
    platform::ShutdownSound();

    std::ifstream in(output, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start * kRate) * 4);  // from the song's start
    long samples = 0;
    long atFullScale = 0;
    int peak = 0;
    char pair[2];
    while (in.read(pair, 2)) {
        const int s = static_cast<int16_t>(static_cast<uint8_t>(pair[0]) |
                                           (static_cast<uint8_t>(pair[1]) << 8));
        peak = std::max(peak, std::abs(s));
        atFullScale += s >= 32767 || s <= -32767;
        ++samples;
    }
    std::printf("%s (%s): %.1f s recorded, peak %d, %ld samples at full scale\n", song.c_str(),
                mode.c_str(), static_cast<double>(samples) / 2 / kRate, peak, atFullScale);
    std::printf("start %ld\n", static_cast<long>(start * kRate));  // in frames, for sox's trim
    return 0;
}
