// WAV images as the sound channel reads them: RIFF WAVE with uncompressed PCM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct WavImage {
    uint16_t channels = 0;  // 1 or 2
    uint32_t rate = 0;      // frames per second
    uint16_t bits = 0;      // 8 (unsigned) or 16 (signed, little-endian)
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;  // whole frames only, never past the end of the image

    size_t FrameBytes() const { return static_cast<size_t>(channels) * (bits / 8); }
    // The play time, rounded up to the next millisecond.
    uint32_t LengthMs() const;
};

// Reads the format and sample data of a WAV image of `size` bytes. Nothing at or beyond
// image + size is touched; a data chunk that claims more than is there is cut at the end of the
// image. False for anything but PCM 8/16-bit mono/stereo.
bool ParseWavImage(const uint8_t* image, size_t size, WavImage* out);

// A complete WAV image of the given 16-bit samples (interleaved when stereo).
std::vector<uint8_t> MakeWavImage(uint32_t rate, uint16_t channels,
                                  const std::vector<int16_t>& samples);

// The platform's default sound: a short two-note chime, played in place of a sound file that
// cannot be found or read.
const std::vector<uint8_t>& DefaultSoundImage();

}  // namespace platform
