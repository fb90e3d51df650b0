// The play field's hooks: what the rules need from the window.
#pragma once

#include <cstdint>

// Everything the rules need from the window: the play-screen drawing, the squish effect, the
// millisecond clock and a sleep on it, whether the play screen is showing, and the game's score.
// The window installs its own implementation; the defaults draw and play nothing, so the rules also
// run on their own.
class PlayFieldHooks {
  public:
    virtual ~PlayFieldHooks() = default;

    virtual void DrawCell(int16_t /*column*/, int16_t /*row*/) {}
    virtual void DrawBoard() {}
    virtual void DrawScore() {}
    virtual void DrawFrame(int16_t /*x1*/, int16_t /*y1*/, int16_t /*x2*/, int16_t /*y2*/,
                           int16_t /*colour*/, int16_t /*penWidth*/) {}
    virtual void FillOutlinedBox(int16_t /*x1*/, int16_t /*y1*/, int16_t /*x2*/, int16_t /*y2*/,
                                 int16_t /*colour*/) {}

    virtual bool SoundsOn() { return false; }
    // The squish effect, started without waiting for it to end.
    virtual void PlaySquish() {}

    // Milliseconds since an arbitrary start, wrapping at 2^32. The default is a virtual clock
    // that moves on one millisecond per reading: a clock that stood still would make every
    // vanishing animation wait for ever.
    virtual uint32_t TickCount() { return defaultTicks_++; }
    // Sleeps until TickCount() reads `tick`, or less long: the wait reads the clock again after
    // it. The default clock moves on by itself, so the default sleeps not at all.
    virtual void SleepUntil(uint32_t /*tick*/) {}

    virtual bool ScreenIsPlaying() { return false; }

    virtual int16_t Score() { return defaultScore_; }
    virtual void SetScore(int16_t score) { defaultScore_ = score; }

  private:
    uint32_t defaultTicks_ = 0;
    int16_t defaultScore_ = 0;
};

// Installs the hooks the rules use from now on; nullptr goes back to the built-in defaults.
// The caller keeps ownership.
void SetPlayFieldHooks(PlayFieldHooks* hooks);
PlayFieldHooks& Hooks();
// Goes back to the built-in defaults with their clock and score as at program start.
void ResetPlayFieldHooks();
