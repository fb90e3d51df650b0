// Effects and voices through Web Audio: each sound's samples reach the page as floats and play on
// one channel, a new sound cutting off the last. The page's audio starts with the player's first
// key or click, as browsers require; a sound asked for before then is held and plays at that
// moment, and a synchronous play still lasts the sound's length.
#include "platform/web/web_audio.h"

#include <vector>

#include "platform/web/web_bridge.h"
#include "platform/web/web_music.h"

namespace platform::web {
namespace {

constexpr uint32_t kAwaitSliceMs = 10;

class WebAudioOutput : public AudioOutput {
  public:
    bool PlayEffect(const EffectRequest& request) override {
        if (!request.valid || request.wav.channels == 0 || request.wav.bits == 0) {
            return false;
        }
        const WavImage& wav = request.wav;
        const size_t frames = wav.sampleBytes / wav.FrameBytes();
        const size_t count = frames * wav.channels;
        std::vector<float> samples(count);
        for (size_t i = 0; i < count; ++i) {
            if (wav.bits == 8) {
                samples[i] = (static_cast<int>(wav.samples[i]) - 128) / 128.0f;
            } else {
                const auto low = static_cast<uint16_t>(wav.samples[2 * i]);
                const auto high = static_cast<uint16_t>(wav.samples[2 * i + 1]);
                samples[i] = static_cast<int16_t>(low | (high << 8)) / 32768.0f;
            }
        }
        const bool started = kv_audio_play(samples.data(), static_cast<int>(frames), wav.channels,
                                           static_cast<int>(wav.rate)) != 0;
        // Its length counts from the moment it started, whatever making it took.
        started_ = kv_now();
        lengthMs_ = started ? wav.LengthMs() : 0;
        return started;
    }

    void AwaitEffect(uint32_t limitMs, const std::function<void()>& breathe) override {
        const double start = kv_now();
        while (EffectPlaying() && kv_now() - start < limitMs && !kv_closing()) {
            breathe();
            const double left = limitMs - (kv_now() - start);
            kv_wait(static_cast<int>(left < kAwaitSliceMs ? (left > 0 ? left : 0) : kAwaitSliceMs));
        }
    }

    // Playing until its length has passed since it started: the page's own end of a sound comes
    // when its last samples were handed to the output, a little before they are heard.
    bool EffectPlaying() override { return lengthMs_ > 0 && kv_now() - started_ < lengthMs_; }

    void StopEffect() override {
        lengthMs_ = 0;
        kv_audio_stop();
    }

    // Songs through the page's synthesizer (web_music.h), at the gain the song's level asks for,
    // as on the desktop.
    MCIERROR LoadSong(const std::string& path, double gain) override {
        return LoadWebSong(path, gain);
    }
    MCIERROR StartSong() override { return StartWebSong(); }
    bool SongPlaying() override { return WebSongPlaying(); }
    MCIERROR UnloadSong() override { return UnloadWebSong(); }
    MCIERROR TakeSongFailure() override { return TakeWebSongFailure(); }
    // The page sounds only from the player's first key or click: a song started before waits
    // until then to be heard, and its clock starts there.
    // What the page lacks: the browser's means to run the synthesizer, or the sound font from
    // the page's server.
    const char* ErrorText(MCIERROR code) override {
        switch (code) {
            case MCIERR_SEQ_NOMIDIPRESENT:
                return "No MIDI synthesizer is available: this browser cannot run the page's "
                       "synthesizer.";
            case MCIERR_NO_SOUND_FONT:
                return "The sound font TimGM6mb.sf2 could not be fetched: check the connection "
                       "and reload the page.";
            case MCIERR_SOUND_FONT_DAMAGED:
                return "The sound font TimGM6mb.sf2 is damaged: the synthesizer could not load it.";
            default:
                return nullptr;
        }
    }
    bool SongWaitsToBeHeard() override { return WebSongWaiting(); }
    std::optional<uint32_t> TakeSongHeardTick() override { return TakeWebSongHeard(); }

    void Reset() override {
        StopEffect();
        UnloadWebSong();
    }
    void Close() override {
        StopEffect();
        UnloadWebSong();
    }

  private:
    double started_ = 0;
    uint32_t lengthMs_ = 0;
};

}  // namespace

AudioOutput& WebAudio() {
    static WebAudioOutput output;
    return output;
}

}  // namespace platform::web
