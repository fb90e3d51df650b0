// Inside the hall of fame: writing a score file so that a failure never costs the stored games.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// The system calls the writer makes. Tests replace single entries to make a disk fill up, a
// close fail or a folder refuse new files; everything else uses the defaults.
struct ScoreFileSystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*makeTemporary)(char* pathPattern);  // as mkstemp
    int (*rename)(const char* from, const char* to);
};
extern ScoreFileSystemCalls scoreFileSystemCalls;
extern const ScoreFileSystemCalls defaultScoreFileSystemCalls;

// Replaces the content of `fileName` with `lines`, byte for byte. False when the file cannot be
// opened for writing or any write or the close fails; the file then holds what it held before
// (and a file that did not exist is not left behind).
//
// The new content goes to a temporary file in the same folder, which is renamed over the old file
// once it is complete. Where no temporary file can be made, the file is rewritten in place, and on
// a failure its old content is put back.
bool WriteScoreFile(const std::string& fileName, const std::vector<std::string>& lines);
