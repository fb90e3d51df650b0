// Reading WAV images: the formats the game's files may have, and damaged images.
#include "platform/multimedia/wav_image.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures.h"

namespace {

using fixtures::Bytes;
using platform::ParseWavImage;
using platform::WavImage;

struct Format {
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;
};

class WavFormats : public testing::TestWithParam<Format> {};

// With no other chunks the samples start at 44: 12 bytes of RIFF header, 24 of format chunk and 8
// of data header. The pointer leads into the image itself, so the image must outlive the parsed
// result.
TEST_P(WavFormats, ReadsFormatSamplesAndLength) {
    const Format f = GetParam();
    const Bytes image = fixtures::ToneWav(f.rate, f.channels, f.bits, f.frames);
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_EQ(wav.rate, f.rate);
    EXPECT_EQ(wav.channels, f.channels);
    EXPECT_EQ(wav.bits, f.bits);
    EXPECT_EQ(wav.samples, image.data() + 44);
    EXPECT_EQ(wav.sampleBytes, size_t{f.frames} * f.channels * (f.bits / 8));
    // Lengths round up to the next millisecond: 5513 frames at 22050 Hz last just over 250 ms and
    // give 251, one frame at 8000 Hz gives 1, and no frames give 0.
    EXPECT_EQ(wav.LengthMs(), (uint64_t{f.frames} * 1000 + f.rate - 1) / f.rate);
}

INSTANTIATE_TEST_SUITE_P(PcmFormats, WavFormats,
                         testing::Values(Format{11025, 1, 8, 11025}, Format{22050, 1, 16, 5513},
                                         Format{44100, 2, 16, 44100}, Format{8000, 2, 8, 1},
                                         Format{48000, 1, 16, 0}),
                         [](const testing::TestParamInfo<Format>& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             const Format& f = test.param;
                             return std::to_string(f.rate) + "Hz_" + std::to_string(f.channels) +
                                    "ch_" + std::to_string(f.bits) + "bit_" +
                                    std::to_string(f.frames) + "frames";
                         });

TEST(WavImage, SkipsOtherChunksWithTheirPadding) {
    Bytes image = fixtures::ToneWav(22050, 1, 16, 100);
    // An odd-sized LIST chunk between fmt and data takes a padding byte.
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is the end of the format chunk. The chunk states 3 bytes but takes 4, so a walk
    // that ignored the padding would look for the next header one byte early and miss the data.
    // The size in the RIFF header is left as it was.
    image.insert(image.begin() + 36, list.begin(), list.end());
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_EQ(wav.samples, image.data() + 44 + list.size());
    EXPECT_EQ(wav.sampleBytes, 200u);
}

// The reader may not rely on the usual order. The ten data bytes are an even count, so the format
// chunk can follow without padding.
TEST(WavImage, DataChunkBeforeFormatChunk) {
    const Bytes plain = fixtures::ToneWav(8000, 1, 8, 10);
    Bytes image(plain.begin(), plain.begin() + 12);
    image.insert(image.end(), plain.begin() + 36, plain.end());         // data
    image.insert(image.end(), plain.begin() + 12, plain.begin() + 36);  // fmt
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_EQ(wav.sampleBytes, 10u);
    EXPECT_EQ(wav.rate, 8000u);
}

TEST(WavImage, DataClaimingMoreThanThereIsIsCutAtTheEndInWholeFrames) {
    Bytes image = fixtures::ToneWav(22050, 2, 16, 1000);
    // The data header still claims 4000 bytes while 1003 remain. A stereo 16-bit frame takes 4
    // bytes, so 1000 are usable and the last 3 are dropped; 250 frames then round up to 12 ms.
    image.resize(44 + 4 * 250 + 3);  // 250 whole frames and part of the next
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_EQ(wav.sampleBytes, 1000u);
    EXPECT_EQ(wav.LengthMs(), (250u * 1000 + 22049) / 22050);
}

TEST(WavImage, RefusesWhatIsNotPcmWave) {
    const Bytes good = fixtures::ToneWav(22050, 1, 16, 50);
    // Each case overwrites the bytes at one offset of a valid image, then cuts it to the length in
    // keep if that is not 0. Renaming a chunk to "junk" leaves its size valid, so the walk can
    // step over it and must notice that a required chunk never came.
    struct Damage {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        size_t keep;  // 0: whole image
    };
    const Damage cases[] = {
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}, 0},
        {"not WAVE", 8, {'A', 'V', 'I', ' '}, 0},
        {"compressed format", 20, {2, 0}, 0},
        {"three channels", 22, {3, 0}, 0},
        {"no channels", 22, {0, 0}, 0},
        {"24-bit samples", 34, {24, 0}, 0},
        {"rate 0", 24, {0, 0, 0, 0}, 0},
        {"fmt chunk too short", 16, {8, 0, 0, 0}, 0},
        {"no data chunk", 36, {'j', 'u', 'n', 'k'}, 0},
        {"no fmt chunk", 12, {'j', 'u', 'n', 'k'}, 0},
        {"cut inside the header", 0, {}, 30},
        {"only the RIFF header", 0, {}, 12},
        {"shorter than a RIFF header", 0, {}, 8},
    };
    for (const Damage& d : cases) {
        Bytes image = good;
        std::copy(d.bytes.begin(), d.bytes.end(), image.begin() + d.at);
        // Shrinking a vector keeps its old storage, so a read past the new end could go unnoticed
        // in the vector itself.
        if (d.keep != 0)
            image.resize(d.keep);
        // An exactly sized copy, so that a read past the end is caught by the sanitizer.
        auto exact = std::make_unique<uint8_t[]>(image.size());
        std::copy(image.begin(), image.end(), exact.get());
        WavImage wav;
        EXPECT_FALSE(ParseWavImage(exact.get(), image.size(), &wav)) << d.what;
    }
}

TEST(WavImage, HugeChunkSizesDoNotWrapAround) {
    Bytes image = fixtures::ToneWav(22050, 1, 16, 50);
    // The format chunk's body starts at 20, and 20 + 0xFFFFFFF0 is 4 in 32-bit arithmetic, an
    // offset back inside the image.
    fixtures::Put32(image, 16, 0xFFFFFFF0u);  // fmt claims nearly 4 GB
    WavImage wav;
    // The walk stops at the giant chunk instead of wrapping round to the data chunk.
    EXPECT_FALSE(ParseWavImage(image.data(), image.size(), &wav));
}

TEST(WavImage, MadeImagesReadBack) {
    // Eight values in two channels make four frames. Both ends of the 16-bit range are included,
    // so a lost sign or a clipped value would show.
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5, 6, 7};
    const Bytes image = platform::MakeWavImage(16000, 2, samples);
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 16000u);
    ASSERT_EQ(wav.sampleBytes, samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Samples are stored low byte first: -1000 is kept as 0x18, 0xFC, joined to 0xFC18, and
        // the cast restores the sign.
        const int16_t s = static_cast<int16_t>(wav.samples[2 * i] | (wav.samples[2 * i + 1] << 8));
        EXPECT_EQ(s, samples[i]) << i;
    }
}

TEST(WavImage, DefaultSoundIsAShortAudibleChime) {
    const Bytes& image = platform::DefaultSoundImage();
    WavImage wav;
    ASSERT_TRUE(ParseWavImage(image.data(), image.size(), &wav));
    EXPECT_GE(wav.LengthMs(), 200u);
    EXPECT_LE(wav.LengthMs(), 800u);
    int peak = 0;
    // The bytes are taken as 16-bit samples; the peak runs over all channels alike. The i + 1 test
    // keeps the second byte of a pair inside the data.
    for (size_t i = 0; i + 1 < wav.sampleBytes; i += 2) {
        const int16_t s = static_cast<int16_t>(wav.samples[i] | (wav.samples[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // The threshold is about an eighth of full scale, so silence or a barely audible sound fails.
    EXPECT_GT(peak, 4000);
}

}  // namespace
