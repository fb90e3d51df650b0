// The system calls behind the POSIX file services. Tests replace single entries to make a disk
// fill up, a close fail, a folder refuse new files or a lock wait pass on a clock of their own;
// everything else uses the defaults.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace platform {

struct PosixFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*makeTemporary)(char* pathPattern);  // as mkstemp, never through an existing name
    int (*rename)(const char* from, const char* to);
    int (*truncate)(int fd, off_t length);  // as ftruncate
    // The lock wait's clock (milliseconds, monotonic) and its pause between two tries.
    uint32_t (*clockMs)();
    void (*sleepMs)(uint32_t ms);
};
extern PosixFileCalls posixFileCalls;
extern const PosixFileCalls defaultPosixFileCalls;

}  // namespace platform
