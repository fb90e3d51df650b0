// sndPlaySound: one sound channel for WAV files and WAV images in global memory. A new request
// cuts off the sound before it; a synchronous play keeps the window responsive until its sound
// has ended. The core reads and checks the sound; the device's sound output plays it (the
// headless one records it and keeps its length on the virtual clock).
#include <cstdio>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/device.h"
#include "platform/files/files.h"
#include "platform/multimedia/audio_output.h"
#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sound_channel.h"
#include "platform/multimedia/wav_image.h"

namespace {

constexpr const char* kMemoryName = "<memory>";
constexpr const char* kDefaultName = "<default>";
// A sound file larger than this is not a sound effect or voice (8 MiB hold 47 seconds of CD
// quality); it is treated as unreadable.
constexpr size_t kLargestSoundFile = 8u * 1024 * 1024;
// How long past its length a synchronous play waits for a device that has stalled.
constexpr uint32_t kStallGraceMs = 1000;
// No synchronous sound holds the game longer than this, whatever its header claims (a few
// bytes at 1 Hz claim half an hour); it is cut off then.
constexpr uint32_t kLongestHoldMs = 10000;

// What is playing; empty when silent.
std::string channelName;

// A FIFO, a device or a file of gigabytes in a voice's place is not read.
bool ReadWholeFile(const char* name, std::vector<uint8_t>* bytes) {
    platform::BoundedRead read = platform::ReadBoundedFile(name, kLargestSoundFile, true);
    if (read.status != platform::BoundedRead::Read)
        return false;
    bytes->assign(read.bytes.begin(), read.bytes.end());
    return true;
}

}  // namespace

BOOL sndPlaySound(const char* sound, UINT flags) {
    platform::StopSoundChannel();
    if (sound == nullptr)
        return TRUE;  // a request without a sound only silences the channel
    if (platform::CloseUnderWay())
        return FALSE;  // the program is ending: nothing more is heard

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
        request.valid = ReadWholeFile(platform::FindDataFile(sound).c_str(), &fileBytes) &&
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
    if ((flags & SND_ASYNC) == 0) {
        // A close that arrived meanwhile ends the wait; so does the longest hold, whatever the
        // sound's header says.
        auto breathe = [&audio] {
            platform::KeepResponsive();
            if (platform::CloseUnderWay())
                audio.StopEffect();
        };
        const uint32_t length = request.wav.LengthMs();
        if (length > kLongestHoldMs) {
            audio.AwaitEffect(kLongestHoldMs, breathe);
            platform::StopSoundChannel();
        } else {
            audio.AwaitEffect(length + kStallGraceMs, breathe);
        }
    }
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
