/*
 * Gives the sound tests a device whose audio and clock are SDL's, while pictures, events and
 * window calls do nothing. Once installed, it is reached through the platform::Device interface.
 * Each Pump raises one process-wide count, which PumpCount reads and nothing here resets.
 */
#include "audio_test_device.h"

#include <SDL.h>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/ttf_rasteriser.h"

namespace audio_test {

namespace {

int pumps = 0;

class AudioTestDevice : public platform::Device {
  public:
    bool PresentsLive() const override { return true; }
    platform::AudioOutput& Audio() override { return platform::sdl::SdlAudio(); }
    platform::GlyphRasteriser& Glyphs() override { return platform::TtfRasteriser(); }
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }
    uint32_t ReadClock() override { return SDL_GetTicks(); }
    bool NextEvent(platform::DeviceEvent&, platform::WaitMode, uint32_t) override { return false; }
    void Present(const platform::Surface&, bool, int, int) override {}
    void HoldFrame() override {}
    void SleepUntil(uint32_t tick) override {
        // Unsigned subtraction holds across the clock's wrap. A tick 1 ms past gives 0xFFFFFFFF,
        // in the upper half, and returns without sleeping.
        const uint32_t left = tick - SDL_GetTicks();
        if (left < 0x80000000u) {
            SDL_Delay(left);
        }
    }
    void Pump() override { ++pumps; }
    void SetTitle(const std::string&) override {}
    void SetIcon(const platform::Surface&) override {}
    void ShowMainWindow(bool) override {}
    void ShowDesktop() override {}
};

}  // namespace

void InstallAudioTestDevice() {
    platform::InstallDevice(new AudioTestDevice());
}
int PumpCount() {
    return pumps;
}

}  // namespace audio_test
