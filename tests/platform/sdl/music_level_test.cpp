// The music is as loud as the voices: each of the game's songs, rendered offline through the real
// synthesizer as it plays in the game, has an RMS over its first 30 seconds within 8 dB of the
// voices' and never a sample at full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/multimedia/sound_font_finder.h"
#include "platform/sdl/sdl_audio.h"
#include "support/source_tree.h"

namespace {

std::string AssetPath(const std::string& name) {
    return support::SourcePath("assets/" + name).string();
}

struct Level {
    double rmsDb = -200;
    int peak = 0;
};

Level LevelOf(const std::vector<int16_t>& samples) {
    double sum = 0;
    Level level;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
        level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
    }
    if (!samples.empty() && sum > 0) {
        level.rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(samples.size())) / 32768);
    }
    return level;
}

// The samples of a 16-bit PCM WAV file (the voices are 22 050 Hz mono).
std::vector<int16_t> WavSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t length = static_cast<uint8_t>(bytes[at + 4]) |
                                static_cast<uint8_t>(bytes[at + 5]) << 8 |
                                static_cast<uint8_t>(bytes[at + 6]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
        if (std::string(&bytes[at], 4) == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + length && i + 1 < bytes.size(); i += 2) {
                samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                       static_cast<uint8_t>(bytes[i + 1]) << 8));
            }
            break;
        }
        at += 8 + length + (length & 1);
    }
    return samples;
}

// The voices' loudness: the mean of their RMS levels.
double VoicesRmsDb() {
    double total = 0;
    const char* voices[] = {"topscore.wav", "top10.wav", "waytogo.wav", "tryagain.wav",
                            "plyagain.wav"};
    for (const char* voice : voices) {
        const std::vector<int16_t> samples = WavSamples(AssetPath(voice));
        EXPECT_GT(samples.size(), 10000u) << voice;
        total += LevelOf(samples).rmsDb;
    }
    return total / 5;
}

class MusicLevel : public testing::TestWithParam<const char*> {};

TEST_P(MusicLevel, IsWithinEightDecibelsOfTheVoicesAndNeverAtFullScale) {
    const std::string font = platform::FindSoundFont();
    ASSERT_FALSE(font.empty()) << "a General MIDI sound font (scripts/ installs one)";
    std::vector<int16_t> stereo;
    ASSERT_EQ(platform::sdl::RenderSong(font, AssetPath(GetParam()), 22050, 30, &stereo), 0u);
    ASSERT_EQ(stereo.size(), 22050u * 30u * 2u);
    const Level music = LevelOf(stereo);
    const double voices = VoicesRmsDb();
    std::printf("%s: music RMS %.1f dBFS, peak %.1f dBFS; voices RMS %.1f dBFS\n", GetParam(),
                music.rmsDb, 20 * std::log10(music.peak / 32768.0), voices);
    EXPECT_NEAR(music.rmsDb, voices, 8.0);
    EXPECT_LT(music.peak, 32767);
}

INSTANTIATE_TEST_SUITE_P(Songs, MusicLevel,
                         testing::Values("A.MID", "2.MID", "BNEW.MID", "8.MID", "1.MID", "5.MID"),
                         [](const auto& test) {
                             std::string name = test.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
