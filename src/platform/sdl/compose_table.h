// Which compose table the X input method reads when the display opens. The game's only typed
// text is the player's name, kept as ASCII letters and digits, which no compose sequence is needed
// for; the locale's table (thousands of sequences, read on every start) is the longest step of
// opening the display. A table the player chose is kept.
#pragma once

namespace platform::sdl {

// The table to name in XCOMPOSEFILE: an empty one, unless the player named a table there
// (`asked`) or keeps one of their own in the home folder (`home`, either may be null); null when
// the player's choice is to stay.
const char* ComposeTableToUse(const char* asked, const char* home);

}  // namespace platform::sdl
