// The audio thread's pace on outputs that never block.
#include "platform/sdl/audio_pace.h"

#include <cerrno>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// When the sound rendered so far has been played out at the latest, for the thread that renders it.
thread_local int64_t playedOutAt = 0;

}  // namespace

void PaceRenderedFrames(int frames, int rate) {
    if (frames <= 0 || rate <= 0) {
        return;
    }
    const int64_t now = NowNs();
    // A pause in the rendering (the output stalled, the music was off) earns no credit.
    if (playedOutAt < now) {
        playedOutAt = now;
    }
    playedOutAt += static_cast<int64_t>(frames) * kNsPerSecond / rate;
    const int64_t wake = playedOutAt - kMostAheadNs;
    if (wake <= now) {
        return;
    }
    const timespec deadline{static_cast<time_t>(wake / kNsPerSecond),
                            static_cast<long>(wake % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace platform::sdl
