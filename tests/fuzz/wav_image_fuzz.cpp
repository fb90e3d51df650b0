// The sound channel plays WAV images straight out of the game's memory blocks: whatever the block
// holds, a play reads nothing outside it, and a sound it accepts is one the block can carry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/wav_image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block exactly as long as the input, as the game makes one for each effect file.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (block == nullptr) {
        return 0;  // an empty image: the game would keep the entry empty
    }
    char* address = static_cast<char*>(GlobalLock(block));
    if (address == nullptr) {
        GlobalFree(block);
        return 0;  // an empty block has no address to play from
    }
    std::memcpy(address, data, size);
    const size_t before = headless::Sounds().size();
    const uint32_t start = headless::Ticks();
    sndPlaySound(address, SND_MEMORY | SND_SYNC);
    sndPlaySound(address, SND_MEMORY | SND_ASYNC);
    const auto& sounds = headless::Sounds();
    if (sounds.size() != before + 2) {
        std::abort();
    }
    const headless::SoundRecord& played = sounds.back();
    if (played.name != "<memory>" || played.defaultSound) {
        std::abort();  // a memory play never falls back to the default sound
    }
    platform::WavImage wav;
    const bool valid = platform::ParseWavImage(data, size, &wav);
    if (valid == played.refused) {
        std::abort();
    }
    if (valid) {
        // The samples lie inside the image, in whole frames, and the sound's length is what
        // those frames last: a synchronous play held the clock for exactly that long, or for
        // 10 seconds where it claims more.
        const uint8_t* end = data + size;
        if (wav.samples < data || wav.samples + wav.sampleBytes > end ||
            wav.sampleBytes % wav.FrameBytes() != 0 || played.lengthMs != wav.LengthMs() ||
            played.tick - start != std::min<uint32_t>(wav.LengthMs(), 10000)) {
            std::abort();
        }
        const uint64_t bound = (static_cast<uint64_t>(size) * 1000 + wav.rate - 1) / wav.rate;
        if (played.lengthMs > bound) {
            std::abort();
        }
    }
    sndPlaySound(nullptr, 0);
    GlobalUnlock(block);
    GlobalFree(block);
    headless::Install();  // forget the records, so memory stays flat over millions of runs
    return 0;
}
