// What a press of the left mouse button is to the game. The system counts the presses that come
// quickly one after another at one place (1, 2, 3, ...); the second press of a double click
// becomes a double-click message and every other press a plain press, so a quick triple click is
// a press, a double click and a press.
#pragma once

namespace platform::presentation {

bool IsDoubleClick(int pressesInARow);

}  // namespace platform::presentation
