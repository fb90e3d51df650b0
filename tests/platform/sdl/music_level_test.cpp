// The songs at an even level: each of the game's songs, rendered offline through the real
// synthesizer and the final mix as the player hears it alone, over its whole length. The level its
// file carries agrees with what the synthesizer plays; a song whose peaks allow it sits at the
// music's level (-16 dBFS before the mix, as loud as the voices; -19 dBFS after the mix's -3 dB),
// and no song is louder; no stretch of a song runs far above that level into the limiter; a quiet
// movement stays quiet; and no sample reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/multimedia/song_level.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"
#include "support/source_tree.h"

namespace {

constexpr int kRate = 22050;
constexpr double kMusicAfterMixDb = -19.0;  // -16 dBFS, then the mix's -3 dB
constexpr int kFullScale = 32767;

std::string AssetPath(const std::string& name) {
    return support::SourcePath("assets/" + name).string();
}

double RmsDb(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return 20 * std::log10(std::sqrt(sum / static_cast<double>(to - from)) / 32768 + 1e-12);
}

struct SongCase {
    const char* file;
    int seconds;       // the song table's time
    bool peakLimited;  // its loudest peak, not its RMS, sets its gain
};

class MusicLevel : public testing::TestWithParam<SongCase> {};

TEST_P(MusicLevel, IsEvenOverTheWholeSongAndNeverAtFullScale) {
    const SongCase& song = GetParam();
    const std::string font = platform::FindSoundFont();
    ASSERT_FALSE(font.empty()) << "a General MIDI sound font (scripts/ installs one)";
    const std::string path = AssetPath(song.file);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const platform::SongLevel level = platform::ReadSongLevel(bytes.data(), bytes.size());
    ASSERT_TRUE(level.known) << "the song file carries its level (tools/make_music.py)";

    std::vector<int16_t> stereo;
    ASSERT_EQ(platform::sdl::RenderSong(font, path, kRate, song.seconds, &stereo), 0u);
    ASSERT_EQ(stereo.size(), static_cast<size_t>(kRate) * song.seconds * 2);
    // The music's own length: the song ends three seconds before its table time.
    const size_t end = static_cast<size_t>(kRate) * (song.seconds - 3) * 2;
    const double rms = RmsDb(stereo, 0, end);
    int peak = 0;
    int atFullScale = 0;
    for (int16_t s : stereo) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        atFullScale += s >= kFullScale || s <= -kFullScale;
    }
    const double gainDb = 20 * std::log10(platform::SongGain(level));
    std::printf(
        "%s: level in the file RMS %.2f / peak %.2f dBFS, gain %+.2f dB; heard RMS %.2f, "
        "peak %.2f dBFS\n",
        song.file, level.rmsDb, level.peakDb, gainDb, rms, 20 * std::log10(peak / 32768.0));

    EXPECT_EQ(atFullScale, 0);
    // What the file says is what the synthesizer plays: its RMS at unit gain, before the mix.
    EXPECT_NEAR(rms - gainDb + 3.01, level.rmsDb, 0.5);
    EXPECT_LT(rms, kMusicAfterMixDb + 0.5) << "no song is louder than the music's level";
    if (!song.peakLimited)
        EXPECT_GT(rms, kMusicAfterMixDb - 0.5);
    else
        EXPECT_GT(rms, kMusicAfterMixDb - 8) << "turned down for its peaks, yet heard";
    // No 30-second stretch runs more than 4 dB above the music's level.
    const size_t window = static_cast<size_t>(kRate) * 30 * 2;
    for (size_t at = 0; at + window <= end; at += window / 2) {
        EXPECT_LT(RmsDb(stereo, at, at + window), kMusicAfterMixDb + 4)
            << "from " << at / 2 / kRate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, MusicLevel,
                         testing::Values(SongCase{"A.MID", 365, false},
                                         SongCase{"2.MID", 530, false},
                                         SongCase{"BNEW.MID", 215, false},
                                         SongCase{"8.MID", 928, true}, SongCase{"1.MID", 180, true},
                                         SongCase{"5.MID", 475, true}),
                         [](const auto& test) {
                             std::string name = test.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The Moonlight Sonata keeps its dynamics: the Adagio (its first 330 s) stays well below the
// Presto agitato (its last five minutes), and the Presto no longer runs above the music's level.
TEST(MusicLevel, MoonlightAdagioStaysQuietUnderThePresto) {
    const std::string font = platform::FindSoundFont();
    ASSERT_FALSE(font.empty());
    std::vector<int16_t> stereo;
    ASSERT_EQ(platform::sdl::RenderSong(font, AssetPath("8.MID"), kRate, 928, &stereo), 0u);
    const size_t second = static_cast<size_t>(kRate) * 2;
    const double adagio = RmsDb(stereo, 0, 330 * second);
    const double presto = RmsDb(stereo, 625 * second, 925 * second);
    std::printf("8.MID: Adagio RMS %.2f dBFS, Presto RMS %.2f dBFS\n", adagio, presto);
    EXPECT_LT(adagio, presto - 6);
    EXPECT_LT(presto, kMusicAfterMixDb + 2);
}

}  // namespace
