// SIGTERM, SIGINT and SIGHUP end the program as the window's close does. The handler only notes
// the signal and wakes the event wait through a pipe; the device turns it into the close between
// two steps of the game, never inside the handler.
#pragma once

namespace platform::sdl {

// Installs the handlers (once); false when the pipe cannot be made.
bool InstallEndSignals();
// Puts the previous handlers back and closes the pipe.
void RemoveEndSignals();
// The pipe's reading end, readable after a signal; -1 without handlers.
int EndSignalFd();
// True once for each arrival (several signals before a look count as one); empties the pipe.
bool TakeEndSignal();

}  // namespace platform::sdl
