// The self-pipe behind the ending signals.
#include "platform/sdl/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::sdl {

namespace {

// The signal handler and the ordinary code share a flag and a non-blocking pipe: the flag records
// that a signal came, and the byte in the pipe makes a wait on its reading end return. The pipe is
// made before the handlers are set, since the handler writes to it, and TakeEndSignal resets both.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
volatile sig_atomic_t arrived = 0;
int pipeEnds[2] = {-1, -1};
bool installed = false;

void OnEndSignal(int) {
    // The write below may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    arrived = 1;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing else is done here.
    ssize_t written = write(pipeEnds[1], &byte, 1);
    (void)written;
    errno = saved;
}

}  // namespace

bool InstallEndSignals() {
    if (installed) {
        return true;
    }
    if (pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a wait the signal interrupts comes back at once
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        sigaction(kSignals[i], &action, &previous[i]);
    }
    arrived = 0;
    installed = true;
    return true;
}

void RemoveEndSignals() {
    if (!installed) {
        return;
    }
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        sigaction(kSignals[i], &previous[i], nullptr);
    }
    // Closed only after the previous handlers are back, so a later signal does not bring
    // OnEndSignal to a closed descriptor.
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    installed = false;
}

int EndSignalFd() {
    return pipeEnds[0];
}

bool TakeEndSignal() {
    if (arrived == 0) {
        return false;
    }
    // Cleared before the drain: a signal landing in between sets it again, and the next call
    // reports it.
    arrived = 0;
    char drain[64];
    while (pipeEnds[0] >= 0 && read(pipeEnds[0], drain, sizeof drain) > 0) {
    }
    return true;
}

}  // namespace platform::sdl
