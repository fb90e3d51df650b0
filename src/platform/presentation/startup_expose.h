// The exposures that come with the window's first appearance (its mapping, the window manager's
// frame and placement) show what the first paint drew already: the picture is sent again, and the
// game is not asked to paint a second time. An exposure after that, or after the player's first
// input, is a real one and repaints as always.
#pragma once

#include <cstdint>

namespace platform::presentation {

class StartupExposeFilter {
  public:
    // How long after the first picture reached the window the start-up exposures may still come.
    static constexpr uint32_t kSettleMs = 500;

    void Shown() { active_ = true; }
    void Presented(uint32_t now) {
        if (active_ && !presented_) {
            presented_ = true;
            presentedAt_ = now;
        }
    }
    void Input() { active_ = false; }
    // True for an exposure the first paint covers.
    bool Covers(uint32_t now) {
        if (active_ && presented_ && now - presentedAt_ > kSettleMs) {
            active_ = false;
        }
        return active_;
    }

  private:
    bool active_ = false;
    bool presented_ = false;
    uint32_t presentedAt_ = 0;
};

}  // namespace platform::presentation
