// The effects and voices: plain PCM RIFF WAVE files, of the lengths the game expects, with
// sound in them and no long silence at either end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "assets/asset_file.h"

namespace {

using asset_file::Bytes;
using asset_file::Le;
using asset_file::Tag;

struct Sound {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// The format fields must be filled before the methods are called, as they divide by them. A frame
// is one sample for every channel.
struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::size_t dataAt = 0, dataSize = 0;
    double Seconds() const { return static_cast<double>(dataSize) / (rate * channels * bits / 8); }
    // Reads the first channel only, on the 16-bit scale. Eight-bit samples are unsigned around
    // 128, so 255 becomes 127 * 256 = 32512 and 128 becomes 0.
    int Sample(const Bytes& b, std::size_t frame) const {
        std::size_t at = dataAt + frame * channels * bits / 8;
        return bits == 16 ? static_cast<std::int16_t>(Le(b, at, 2))
                          : (static_cast<int>(b[at]) - 128) * 256;
    }
    std::size_t Frames() const { return dataSize / (channels * bits / 8); }
};

void PrintTo(const Sound& s, std::ostream* os) {
    *os << s.name;
}

class SoundFile : public testing::TestWithParam<Sound> {};

TEST_P(SoundFile, IsAPlainPcmWaveOfTheRightLengthWithSoundFromStartToEnd) {
    const Sound& s = GetParam();
    Bytes b = asset_file::Read(std::string("assets/") + s.name);
    ASSERT_GE(b.size(), 44u) << s.name;
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size does not count its own tag and size field, eight bytes together.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    Wave w;
    bool sawFormat = false, sawData = false;
    std::size_t at = 12;
    // Walks chunk by chunk; kinds other than the two below are stepped over.
    while (at + 8 <= b.size()) {
        std::string id = Tag(b, at);
        std::size_t size = Le(b, at + 4, 4);
        ASSERT_LE(at + 8 + size, b.size()) << "chunk " << id << " runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16u);
            EXPECT_EQ(Le(b, at + 8, 2), 1u);  // PCM
            w.channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
            w.bits = static_cast<int>(Le(b, at + 22, 2));
            EXPECT_TRUE(w.channels == 1 || w.channels == 2);
            EXPECT_TRUE(w.bits == 8 || w.bits == 16);
            EXPECT_GE(w.rate, 8000);
            EXPECT_LE(w.rate, 48000);
            // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4.
            EXPECT_EQ(Le(b, at + 20, 2), static_cast<std::uint32_t>(w.channels * w.bits / 8));
            EXPECT_EQ(Le(b, at + 16, 4),
                      static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8));
            sawFormat = true;
        } else if (id == "data") {
            // The data can be measured only once the format is known.
            ASSERT_TRUE(sawFormat) << "data before fmt";
            w.dataAt = at + 8;
            w.dataSize = size;
            sawData = true;
        }
        // Chunks are padded to an even length that the size field does not count: a size of 5
        // takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // Shows up a tail too short for a chunk header as well as a missing pad byte.
    EXPECT_EQ(at, b.size()) << "the chunks do not add up to the file";
    ASSERT_TRUE(sawFormat && sawData);
    ASSERT_GT(w.rate, 0);
    EXPECT_EQ(w.dataSize % (w.channels * w.bits / 8), 0u);
    EXPECT_GE(w.Seconds(), s.minSeconds) << s.name;
    EXPECT_LT(w.Seconds(), s.maxSeconds) << s.name;

    // Loud enough to hear, and trimmed: sound within a tenth of a second of either end.
    std::size_t first = w.Frames(), last = 0;
    // If no sample passes the threshold, `first` stays at the frame count and `last` at 0, and the
    // peak check fails.
    int peak = 0;
    for (std::size_t f = 0; f < w.Frames(); ++f) {
        int v = std::abs(w.Sample(b, f));
        peak = std::max(peak, v);
        // About 3 % of full scale, so faint noise does not count as sound.
        if (v > 1000) {
            first = std::min(first, f);
            last = f;
        }
    }
    EXPECT_GT(peak, 16000) << s.name;
    EXPECT_LT(static_cast<double>(first) / w.rate, 0.1) << s.name;
    EXPECT_LT(static_cast<double>(w.Frames() - last) / w.rate, 0.15) << s.name;
}

// The lower limit is allowed and the upper is not: squish.wav may last 0.15 s but must stay under
// 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Assets, SoundFile,
    testing::Values(Sound{"squish.wav", 0.15, 0.5}, Sound{"pop.wav", 0.03, 0.2},
                    Sound{"topscore.wav", 0.6, 3.0}, Sound{"top10.wav", 0.6, 3.0},
                    Sound{"waytogo.wav", 0.4, 3.0}, Sound{"tryagain.wav", 0.4, 3.0},
                    Sound{"plyagain.wav", 0.4, 3.0}),
    [](const testing::TestParamInfo<Sound>& test) {
        // The dot is not allowed in a test name, so "pop.wav" becomes "pop".
        std::string n = test.param.name;
        return n.substr(0, n.find('.'));
    });

}  // namespace
