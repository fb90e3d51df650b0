// The keys the system keeps to itself, decided alike for every real device: the device reports
// each key press and release as it saw it, and carries out what the rules decide.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::presentation {

// A key press or release as the device saw it.
struct KeyFact {
    UINT virtualKey = 0;  // the original's virtual key for it; 0 for a key without one
    bool down = true;
    bool repeat = false;  // a press the keyboard repeats while the key is held
    bool alt = false;     // the modifiers held with it
    bool ctrl = false;
    int physicalKey = 0;  // the device's own number for the key pressed, to pair a release
};

// What a key is to the system: an ordinary key, a system key that nobody in the game sees (Alt,
// F10, Alt with another key), or Alt+F4, the window's close.
enum class SystemKey { None, Swallow, Close };
SystemKey ClassifySystemKey(UINT virtualKey, bool alt, bool ctrl);

// What the device does with a key.
struct KeyDecision {
    bool switchFullscreen = false;  // between the window and a full screen (ask FullscreenSwitch)
    bool close = false;             // end the program, as the close button does
    bool deliver = false;           // the game gets the key's down or up message ...
    UINT virtualKey = 0;            // ... with this virtual key
    int character = -1;             // and after a key down this control character (-1: none)
};

class KeyRules {
  public:
    KeyDecision Take(const KeyFact& key);
    // Whether the text that the last key down typed reaches the game: not a system key's
    // (Alt+C types "c" on many systems).
    bool TakesText() const { return !systemKeyDown_; }

  private:
    // The presses that switched the screen, whose releases the game does not see either.
    std::vector<int> fullscreenKeysDown_;
    bool systemKeyDown_ = false;
};

// The window state around a full screen: leaving it gives back a maximised window if the window
// was maximised before, even where the window manager dropped that meanwhile.
struct ScreenRequest {
    bool fullscreen = false;  // show the window full screen (else as a window)
    bool maximise = false;    // and, leaving the full screen, maximise it again
};

class FullscreenSwitch {
  public:
    ScreenRequest Switch(bool fullscreenNow, bool maximisedNow);

  private:
    bool maximisedBefore_ = false;
};

}  // namespace platform::presentation
