// Reading and writing RIFF WAVE images. The reader trusts nothing in the image: every chunk is
// checked against the bytes that are really there.
#include "platform/multimedia/wav_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kHighestRate = 384000;

}  // namespace

// A default-constructed image has no rate and no frame size; it counts as 0 ms instead of dividing
// by zero.
uint32_t WavImage::LengthMs() const {
    if (rate == 0 || FrameBytes() == 0)
        return 0;
    // 64 bits keep the multiplication by 1000 from overflowing. 22051 frames at 22050 Hz last just
    // over a second and give 1001.
    const uint64_t frames = sampleBytes / FrameBytes();
    return static_cast<uint32_t>((frames * 1000 + rate - 1) / rate);
}

// On success out->samples points into `image`, which must therefore outlive it. On failure `out`
// is left as it was.
bool ParseWavImage(const uint8_t* image, size_t size, WavImage* out) {
    if (image == nullptr || size < 12 || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The RIFF length is not trusted: damaged images claim more (or less) than they hold. The
    // chunks are walked up to the end of what is there.
    bool haveFormat = false;
    bool haveData = false;
    WavImage wav;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    // `pos` never passes `size`, so the subtraction cannot wrap. The two chunks may come in either
    // order, with others between them.
    while (size - pos >= 8 && !(haveFormat && haveData)) {
        const uint8_t* chunk = image + pos;
        const uint64_t chunkSize = Read32(chunk + 4);
        const size_t bodyAvailable = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            // Both the claimed size and the bytes present must cover the 16 bytes read here.
            if (chunkSize < 16 || bodyAvailable < 16)
                return false;
            const uint8_t* f = chunk + 8;
            if (Read16(f) != kFormatPcm)
                return false;
            wav.channels = Read16(f + 2);
            wav.rate = Read32(f + 4);
            wav.bits = Read16(f + 14);
            if (wav.channels < 1 || wav.channels > 2 || (wav.bits != 8 && wav.bits != 16) ||
                wav.rate == 0 || wav.rate > kHighestRate) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            data = chunk + 8;
            dataBytes = chunkSize < bodyAvailable ? static_cast<size_t>(chunkSize) : bodyAvailable;
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body at position 36 puts the next chunk at
        // 50. A chunk reaching past the end stops the walk, but a data chunk cut short has been
        // recorded by then.
        const uint64_t next = pos + 8 + chunkSize + (chunkSize & 1);
        if (next > size)
            break;
        pos = static_cast<size_t>(next);
    }
    if (!haveFormat || !haveData)
        return false;
    wav.samples = data;
    // Done after the loop because the data may precede the format. The format check rules out a
    // frame size of zero; with 4-byte frames, 1023 bytes become 1020.
    wav.sampleBytes = dataBytes - dataBytes % wav.FrameBytes();
    *out = wav;
    return true;
}

std::vector<uint8_t> MakeWavImage(uint32_t rate, uint16_t channels,
                                  const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The 44 header bytes less the 8 of the RIFF tag and length: 100 samples give 200 data bytes
    // and 236 here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

// Built on the first call and kept, so the reference stays valid for later ones.
const std::vector<uint8_t>& DefaultSoundImage() {
    // Two bell-like notes, a fifth apart and falling, the second ringing longer.
    static const std::vector<uint8_t> image = [] {
        constexpr uint32_t rate = 22050;
        constexpr double pi = 3.14159265358979323846;
        struct Note {
            double hz;
            double seconds;
        };
        const Note notes[] = {{1568.0, 0.12}, {1046.5, 0.26}};
        std::vector<int16_t> samples;
        for (const Note& note : notes) {
            const int count = static_cast<int>(note.seconds * rate);
            for (int i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / rate;
                // The second factor rises from 0 to 1 in the first 2.5 ms, so that a note does not
                // start with a click; the first lets it die away.
                const double envelope = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
                const double tone =
                    std::sin(2 * pi * note.hz * t) + 0.3 * std::sin(2 * pi * note.hz * 2.0 * t);
                // The tone stays within 1.3, so no sample passes 11700 and the cast cannot
                // overflow.
                samples.push_back(static_cast<int16_t>(9000.0 * envelope * tone));
            }
        }
        return MakeWavImage(rate, 1, samples);
    }();
    return image;
}

}  // namespace platform
