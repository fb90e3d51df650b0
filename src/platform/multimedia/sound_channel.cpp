// sndPlaySound: one sound channel for WAV files and WAV images in global memory. A new request
// cuts off the sound before it; a synchronous play keeps the window responsive until its sound
// has ended. The core reads and checks the sound; the device's sound output plays it (the
// headless one records it and keeps its length on the virtual clock).
#include <cstdio>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/device.h"
#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sound_channel.h"
#include "platform/multimedia/wav_image.h"

namespace {

constexpr const char* kMemoryName = "<memory>";
constexpr const char* kDefaultName = "<default>";
// A sound file larger than this is not a sound effect; it is treated as unreadable.
constexpr long kLargestSoundFile = 64L * 1024 * 1024;
// How long past its length a synchronous play waits for a device that has stalled.
constexpr uint32_t kStallGraceMs = 1000;

// What is playing; empty when silent.
std::string channelName;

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

}  // namespace

BOOL sndPlaySound(const char* sound, UINT flags) {
    platform::StopSoundChannel();
    if (sound == nullptr)
        return TRUE;  // a request without a sound only silences the channel

    platform::EffectRequest request;
    request.flags = flags;
    std::vector<uint8_t> fileBytes;
    std::string name;
    if ((flags & SND_MEMORY) != 0) {
        request.name = kMemoryName;
        name = kMemoryName;
        // Only an image inside a global block is read, and never past the block's end.
        const size_t available = platform::GlobalBytesFrom(sound);
        request.valid =
            available > 0 && platform::ParseWavImage(reinterpret_cast<const uint8_t*>(sound),
                                                     available, &request.wav);
    } else {
        request.name = sound;
        name = sound;
        request.valid = ReadWholeFile(sound, &fileBytes) &&
                        platform::ParseWavImage(fileBytes.data(), fileBytes.size(), &request.wav);
        if (!request.valid && (flags & SND_NODEFAULT) == 0) {
            const std::vector<uint8_t>& chime = platform::DefaultSoundImage();
            request.valid = platform::ParseWavImage(chime.data(), chime.size(), &request.wav);
            request.defaultSound = true;
            name = kDefaultName;
        }
    }

    platform::AudioOutput& audio = platform::CurrentDevice().Audio();
    if (!audio.PlayEffect(request))
        return FALSE;
    channelName = name;
    if ((flags & SND_ASYNC) == 0)
        audio.AwaitEffect(request.wav.LengthMs() + kStallGraceMs, platform::KeepResponsive);
    return TRUE;
}

namespace platform {

bool SoundPlaying() {
    return !channelName.empty() && CurrentDevice().Audio().EffectPlaying();
}

std::string PlayingSoundName() {
    return SoundPlaying() ? channelName : std::string();
}

void StopSoundChannel() {
    if (!channelName.empty())
        CurrentDevice().Audio().StopEffect();
    channelName.clear();
}

}  // namespace platform
