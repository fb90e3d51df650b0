// sndPlaySound: one sound channel for WAV files and WAV images in global memory. A new request
// cuts off the sound before it; a synchronous play keeps the window responsive until its sound
// has ended. On the headless device nothing is heard: each request is recorded and a synchronous
// play moves the virtual clock on by the sound's length.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/core/core.h"
#include "platform/headless/sound_records.h"
#include "platform/multimedia/data_files.h"
#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sound_channel.h"
#include "platform/multimedia/wav_image.h"
#include "platform/sdl/sdl_audio.h"

namespace {

constexpr const char* kMemoryName = "<memory>";
constexpr const char* kDefaultName = "<default>";
// A sound file larger than this is not a sound effect; it is treated as unreadable.
constexpr long kLargestSoundFile = 64L * 1024 * 1024;
// How long past its length a synchronous play waits for a device that has stalled.
constexpr uint32_t kStallGraceMs = 1000;

struct Channel {
    std::string name;      // what is playing; empty when silent
    uint32_t endTick = 0;  // headless: the virtual tick at which it ends
};
Channel channel;

bool ReadWholeFile(const char* name, std::vector<uint8_t>* bytes) {
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && length <= kLargestSoundFile && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(length));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

BOOL PlayHeadless(const headless::SoundRecord& record, const std::string& channelName) {
    platform::RecordSound(record);
    if (record.refused)
        return FALSE;
    channel.name = channelName;
    channel.endTick = record.tick + record.lengthMs;
    if ((record.flags & SND_ASYNC) == 0)
        platform::AdvanceVirtualClock(record.lengthMs);
    return TRUE;
}

BOOL PlayOnDevice(const platform::WavImage& wav, UINT flags, const std::string& channelName) {
    // A machine without sound skips the request at once, synchronous or not: there is no
    // sound to wait for.
    if (!platform::sdl::AudioReady())
        return FALSE;
    if (!platform::sdl::PlayEffect(wav))
        return FALSE;
    channel.name = channelName;
    if ((flags & SND_ASYNC) == 0) {
        const uint32_t start = SDL_GetTicks();
        const uint32_t limit = wav.LengthMs() + kStallGraceMs;
        while (platform::sdl::EffectPlaying() && SDL_GetTicks() - start < limit) {
            platform::KeepResponsive();
            SDL_Delay(1);
        }
    }
    return TRUE;
}

}  // namespace

BOOL sndPlaySound(const char* sound, UINT flags) {
    platform::StopSoundChannel();
    if (sound == nullptr)
        return TRUE;  // a request without a sound only silences the channel

    const bool headless = platform::IsHeadless();
    headless::SoundRecord record{};
    record.flags = flags;
    record.tick = headless ? headless::Ticks() : 0;

    std::vector<uint8_t> fileBytes;
    platform::WavImage wav;
    bool valid = false;
    std::string channelName;
    if ((flags & SND_MEMORY) != 0) {
        record.name = kMemoryName;
        channelName = kMemoryName;
        // Only an image inside a global block is read, and never past the block's end.
        const size_t available = platform::GlobalBytesFrom(sound);
        valid = available > 0 &&
                platform::ParseWavImage(reinterpret_cast<const uint8_t*>(sound), available, &wav);
    } else {
        record.name = sound;
        channelName = sound;
        valid = ReadWholeFile(platform::FindDataFile(sound).c_str(), &fileBytes) &&
                platform::ParseWavImage(fileBytes.data(), fileBytes.size(), &wav);
        if (!valid && (flags & SND_NODEFAULT) == 0) {
            const std::vector<uint8_t>& chime = platform::DefaultSoundImage();
            valid = platform::ParseWavImage(chime.data(), chime.size(), &wav);
            record.defaultSound = true;
            channelName = kDefaultName;
        }
    }
    record.refused = !valid;
    record.lengthMs = valid ? wav.LengthMs() : 0;

    if (headless)
        return PlayHeadless(record, channelName);
    if (!valid)
        return FALSE;
    return PlayOnDevice(wav, flags, channelName);
}

namespace platform {

bool SoundPlaying() {
    if (channel.name.empty())
        return false;
    if (IsHeadless())
        return static_cast<int32_t>(headless::Ticks() - channel.endTick) < 0;
    return sdl::EffectPlaying();
}

std::string PlayingSoundName() {
    return SoundPlaying() ? channel.name : std::string();
}

void StopSoundChannel() {
    if (!channel.name.empty() && !IsHeadless())
        sdl::StopEffect();
    channel = Channel{};
}

}  // namespace platform
