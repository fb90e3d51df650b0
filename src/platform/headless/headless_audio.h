// The headless device's sound output: nothing is heard; each sound keeps its length on the virtual
// clock and every request and sequencer command is recorded for the tests.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/multimedia/audio_output.h"

namespace platform {

class HeadlessAudio : public AudioOutput {
  public:
    explicit HeadlessAudio(uint32_t& clock) : clock_(clock) {}

    bool PlayEffect(const EffectRequest& request) override;
    void AwaitEffect(uint32_t limitMs, const std::function<void()>& breathe) override;
    bool EffectPlaying() override;
    void StopEffect() override;

    MCIERROR LoadSong(const std::string& path, double gain) override;
    MCIERROR StartSong() override;
    bool SongPlaying() override { return songPlaying_; }
    MCIERROR UnloadSong() override;
    MCIERROR TakeSongFailure() override;
    bool SongWaitsToBeHeard() override { return songPlaying_ && songWaiting_; }
    std::optional<uint32_t> TakeSongHeardTick() override;
    // Sound only after the first input (InputArrived), or at once.
    void SoundAfterFirstInput(bool held) { holdUntilInput_ = held; }
    // A key or mouse button reached the program: the output may sound from now.
    void InputArrived();
    // Tests: the background load of every song loaded from now on fails with `code` (0: none).
    void FailSongLoads(MCIERROR code) { songFailure_ = code; }
    // Tests: the gain the last song was loaded with (0 before any).
    double SongGain() const { return songGain_; }

    void Reset() override;

  private:
    uint32_t& clock_;
    bool effectOn_ = false;
    uint32_t effectEnd_ = 0;     // the virtual tick at which the effect ends
    uint32_t effectLength_ = 0;  // its length in milliseconds
    bool songPlaying_ = false;   // play was given and close was not
    MCIERROR songFailure_ = 0;
    MCIERROR loadFailed_ = 0;  // the loaded song's failure, not yet taken
    double songGain_ = 0;
    bool holdUntilInput_ = false;
    bool inputSeen_ = false;
    bool songWaiting_ = false;           // started before the output could sound
    std::optional<uint32_t> songHeard_;  // when the waiting song was heard, not yet taken
};

}  // namespace platform
