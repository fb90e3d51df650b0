// The system calls behind the POSIX file services. Tests replace single entries to make a disk
// fill up, a close fail or a folder refuse new files; everything else uses the defaults.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

struct PosixFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*makeTemporary)(char* pathPattern);  // as mkstemp
    int (*rename)(const char* from, const char* to);
    int (*truncate)(int fd, off_t length);  // as ftruncate
};
extern PosixFileCalls posixFileCalls;
extern const PosixFileCalls defaultPosixFileCalls;

}  // namespace platform
