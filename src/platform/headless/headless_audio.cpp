// The headless device's sound output.
#include "platform/headless/headless_audio.h"

#include <algorithm>

#include "platform/headless/sound_records.h"

namespace platform {

// Plays nothing aloud: it keeps records and flags, and times sounds against the virtual clock. An
// effect is recorded even when it is refused, but only a valid one sets the length and end that
// AwaitEffect and EffectPlaying use. A song goes from LoadSong to StartSong, and may then wait for
// InputArrived before it counts as heard. A load failure is held back until TakeSongFailure or
// UnloadSong collects it.
bool HeadlessAudio::PlayEffect(const EffectRequest& request) {
    headless::SoundRecord record{};
    record.name = request.name;
    record.flags = request.flags;
    record.lengthMs = request.valid ? request.wav.LengthMs() : 0;
    record.defaultSound = request.defaultSound;
    record.refused = !request.valid;
    record.tick = clock_;
    RecordSound(record);
    if (!request.valid)
        return false;
    effectOn_ = true;
    effectLength_ = record.lengthMs;
    effectEnd_ = record.tick + record.lengthMs;
    return true;
}

void HeadlessAudio::AwaitEffect(uint32_t limitMs, const std::function<void()>& breathe) {
    (void)breathe;
    // A synchronous sound takes its length on the virtual clock (at most the limit), and nothing
    // else happens.
    clock_ += std::min(effectLength_, limitMs);
}

bool HeadlessAudio::EffectPlaying() {
    // The signed difference stays right when the tick counter wraps: clock 0xFFFFFFF0 and end 0x10
    // give -32, still playing.
    return effectOn_ && static_cast<int32_t>(clock_ - effectEnd_) < 0;
}

void HeadlessAudio::StopEffect() {
    effectOn_ = false;
}

MCIERROR HeadlessAudio::LoadSong(const std::string& path, double gain) {
    (void)path;
    songGain_ = gain;
    songPlaying_ = songWaiting_ = false;
    songHeard_.reset();
    // The load itself still reports success; the failure is only stored here, to be collected
    // later.
    loadFailed_ = songFailure_;
    return 0;
}

MCIERROR HeadlessAudio::TakeSongFailure() {
    const MCIERROR failed = loadFailed_;
    // Cleared on reading, so one failed load is reported once.
    loadFailed_ = 0;
    if (failed != 0)
        songPlaying_ = false;
    return failed;
}

MCIERROR HeadlessAudio::StartSong() {
    songPlaying_ = true;
    // Once any input has been seen, later songs start without waiting.
    songWaiting_ = holdUntilInput_ && !inputSeen_;
    return 0;
}

std::optional<uint32_t> HeadlessAudio::TakeSongHeardTick() {
    const std::optional<uint32_t> heard = songHeard_;
    songHeard_.reset();
    return heard;
}

void HeadlessAudio::InputArrived() {
    if (!holdUntilInput_ || inputSeen_)
        return;
    inputSeen_ = true;
    if (songPlaying_ && songWaiting_) {
        songWaiting_ = false;
        // The song counts as heard from the tick of the first input, not from StartSong;
        // TakeSongHeardTick hands this tick out once.
        songHeard_ = clock_;
    }
}

MCIERROR HeadlessAudio::UnloadSong() {
    songPlaying_ = songWaiting_ = false;
    songHeard_.reset();
    const MCIERROR failed = loadFailed_;
    loadFailed_ = 0;
    return failed;
}

void HeadlessAudio::Reset() {
    effectOn_ = false;
    songPlaying_ = songWaiting_ = inputSeen_ = false;
    songHeard_.reset();
    songFailure_ = loadFailed_ = 0;
    songGain_ = 0;
    ClearSoundRecords();
}

}  // namespace platform
