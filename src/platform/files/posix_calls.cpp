// The system calls the POSIX file services make, as the system gives them.
#include "platform/files/posix_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

int OpenFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

// A temporary file is made new and exclusively, never through a name that stands already.
int MakeTemporary(char* pathPattern) {
    return mkostemp(pathPattern, O_NOFOLLOW | O_CLOEXEC);
}

uint32_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

// A signal cuts the pause short, so that the wait sees the request to end at once.
void SleepMs(uint32_t ms) {
    const timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

const PosixFileCalls defaultPosixFileCalls = {
    OpenFile, ::write, ::fsync, ::close, MakeTemporary, ::rename, ::ftruncate, MonotonicMs, SleepMs,
};
PosixFileCalls posixFileCalls = defaultPosixFileCalls;

}  // namespace platform
