// The headless device: a scripted input queue on a virtual clock, nothing presented.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/device.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_recorder.h"
#include "platform/sdl/ttf_rasteriser.h"

namespace platform {

class HeadlessDevice : public Device {
  public:
    explicit HeadlessDevice(const headless::Options& options);
    ~HeadlessDevice() override { RemoveRecorder(&recorder_); }

    bool PresentsLive() const override { return options_.presentsLive; }
    int ScreenWidth() const override { return options_.screenWidth; }
    int ScreenHeight() const override { return options_.screenHeight; }
    uint32_t ReadClock() override;
    bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) override;
    void Present(const Surface& view, bool force, int top, int bottom) override;
    void HoldFrame() override;
    void SleepUntil(uint32_t tick) override;
    void SetTitle(const std::string& title) override { (void)title; }
    void SetIcon(const Surface& icon) override;
    void ShowMainWindow(bool minimised) override { (void)minimised; }
    void ShowDesktop() override {}
    AudioOutput& Audio() override { return audio_; }
    // The desktop's own glyphs, so that tests read the text the player sees.
    GlyphRasteriser& Glyphs() override { return TtfRasteriser(); }
    HeadlessAudio& HeadlessAudioOutput() { return audio_; }
    // What the tests read of the run; installed with the device (headless::Install).
    HeadlessRecorder& Records() { return recorder_; }

    struct ScriptItem {
        bool idleUntil = false;  // waits for the clock instead of delivering an event
        DeviceEvent event;
        uint32_t atTick = 0;
    };
    void Queue(const ScriptItem& item) { script_.push_back(item); }
    size_t Pending() const { return script_.size(); }
    const std::vector<headless::WaitRecord>& Waits() const { return waits_; }
    const std::vector<headless::SleepRecord>& Sleeps() const { return sleeps_; }
    uint32_t& Clock() { return clock_; }
    void SetDryHandler(std::function<void()> handler) { dryHandler_ = std::move(handler); }
    bool RanDry() const { return ranDry_; }
    const std::vector<headless::PresentRecord>& Presents() const { return presents_; }
    const Surface& PresentedView() const { return presented_; }
    // The script's own key state, so that Key('A') types "A" while Shift is held.
    bool shift = false;
    bool capsLock = false;
    bool iconSet = false;

  private:
    // Takes the next deliverable event; advances the clock through idle waits as the mode allows.
    bool Take(DeviceEvent& event, WaitMode mode, uint32_t maxMs);

    headless::Options options_;
    uint32_t clock_;
    uint32_t lastRead_ = 0;
    uint32_t frozenReads_ = 0;
    static constexpr uint32_t kFrozenReadLimit = 1000;
    std::deque<ScriptItem> script_;
    std::vector<headless::WaitRecord> waits_;
    std::vector<headless::SleepRecord> sleeps_;
    std::function<void()> dryHandler_;
    bool ranDry_ = false;
    std::vector<headless::PresentRecord> presents_;
    Surface presented_;
    HeadlessAudio audio_{clock_};
    HeadlessRecorder recorder_{clock_};
};

// The installed headless device (a detached one while the real device is in use).
HeadlessDevice& InstalledHeadless();

}  // namespace platform
