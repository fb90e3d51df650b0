// The headless device's clock and script delivery.
#include "platform/headless/headless_device.h"

#include <algorithm>

#include "platform/core/core_state.h"

namespace platform {

HeadlessDevice::HeadlessDevice(const headless::Options& options)
    : options_(options), clock_(options.startTick) {
    audio_.SoundAfterFirstInput(options.soundAfterFirstInput);
}

namespace {

// A program that links the headless device (the tests) runs on it unless it installs another.
Device* MakeDefaultHeadlessDevice() {
    auto* device = new HeadlessDevice(headless::Options());
    InstallRecorder(&device->Records());
    return device;
}
const bool registered = (SetDefaultDeviceFactory(MakeDefaultHeadlessDevice), true);

}  // namespace

HeadlessDevice& InstalledHeadless() {
    (void)registered;
    auto* device = dynamic_cast<HeadlessDevice*>(&CurrentDevice());
    if (device == nullptr) {
        // Another device stays; scripts and clock calls go to a detached headless one.
        static HeadlessDevice detached{headless::Options()};
        return detached;
    }
    return *device;
}

uint32_t HeadlessDevice::ReadClock() {
    uint32_t now = clock_;
    if (options_.tickStep != 0) {
        clock_ += options_.tickStep;
    } else if (clock_ == lastRead_ && ++frozenReads_ >= kFrozenReadLimit) {
        // A frozen clock would hold a busy wait (a vanishing ring) for ever: after this many reads
        // of the same tick the clock is let through by one millisecond.
        ++clock_;
        frozenReads_ = 0;
    } else if (clock_ != lastRead_) {
        frozenReads_ = 0;
    }
    lastRead_ = now;
    return now;
}

bool HeadlessDevice::Take(DeviceEvent& event, WaitMode mode, uint32_t maxMs) {
    uint32_t budget = maxMs;
    while (!script_.empty()) {
        ScriptItem& item = script_.front();
        if (item.idleUntil) {
            // Unsigned distance, so that a wait across the 2^32 wrap still ends.
            uint32_t remaining = item.atTick - clock_;
            bool reached = remaining == 0 || remaining > 0x80000000u;
            if (!reached) {
                if (mode == WaitMode::Poll) {
                    return false;
                }
                if (mode == WaitMode::Yield) {
                    uint32_t step = remaining < budget ? remaining : budget;
                    clock_ += step;
                    budget -= step;
                    if (step < remaining) {
                        return false;
                    }
                } else {
                    clock_ = item.atTick;
                }
            }
            script_.pop_front();
            continue;
        }
        if (item.atTick != 0) {
            uint32_t ahead = item.atTick - clock_;
            if (ahead != 0 && ahead < 0x80000000u) {
                clock_ = item.atTick;  // forward only
            }
        }
        event = item.event;
        script_.pop_front();
        if (event.kind != DeviceEvent::MouseMove && event.kind != DeviceEvent::Char &&
            event.kind != DeviceEvent::Expose && event.kind != DeviceEvent::Close &&
            event.kind != DeviceEvent::Restore) {
            audio_.InputArrived();  // a key or a mouse button: held sound may start
        }
        return true;
    }
    return false;
}

bool HeadlessDevice::NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) {
    if (mode != WaitMode::Poll) {
        waits_.push_back({clock_, mode == WaitMode::Yield, clock_ + maxMs});
    }
    if (Take(event, mode, maxMs)) {
        return true;
    }
    if (mode == WaitMode::Poll || !script_.empty()) {
        return false;  // only waiting for the clock
    }
    // The loop wants input and the script has none: ask the test for more.
    if (dryHandler_) {
        size_t before = script_.size();
        dryHandler_();
        if (script_.size() > before) {
            return Take(event, mode, maxMs);
        }
    }
    ranDry_ = true;
    std::string where = Core().popups.empty() ? "the main loop" : "a modal dialog or message box";
    FailRun("the headless input script ran dry in " + where);
    return false;
}

void HeadlessDevice::Present(const Surface& view, bool force, int top, int bottom) {
    (void)force;
    if (!options_.presentsLive) {
        return;
    }
    presents_.push_back(headless::PresentRecord{top, bottom, clock_});
    if (presented_.width != view.width || presented_.height != view.height) {
        presented_ = view;
        return;
    }
    // Only the named rows, as the real window takes them: a row drawn on and not named stays
    // as it was presented before.
    for (int y = std::max(top, 0); y < std::min(bottom, view.height); ++y) {
        std::copy_n(&view.pixels[static_cast<size_t>(y) * view.width], view.width,
                    &presented_.pixels[static_cast<size_t>(y) * view.width]);
    }
}

void HeadlessDevice::HoldFrame() {
    clock_ += 16;
}

void HeadlessDevice::SleepUntil(uint32_t tick) {
    sleeps_.push_back({clock_, tick});
    // Forward only, and across the wrap: a deadline that has passed costs no time.
    const uint32_t ahead = tick - clock_;
    if (ahead != 0 && ahead < 0x80000000u) {
        clock_ = tick;
    }
}

void HeadlessDevice::SetIcon(const Surface& icon) {
    iconSet = icon.width > 0 && icon.height > 0;
}

}  // namespace platform

namespace headless {

void FailSongLoads(DWORD code) {
    platform::InstalledHeadless().HeadlessAudioOutput().FailSongLoads(code);
}

double LastSongGain() {
    return platform::InstalledHeadless().HeadlessAudioOutput().SongGain();
}

}  // namespace headless
