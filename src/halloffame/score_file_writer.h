// Inside the hall of fame: finding, reading and writing a score file so that neither a failure,
// nor a kill, nor a link laid by someone else costs the stored games.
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
    int (*truncate)(int fd, off_t length);  // as ftruncate
};
extern ScoreFileSystemCalls scoreFileSystemCalls;
extern const ScoreFileSystemCalls defaultScoreFileSystemCalls;

// A score file is never larger than this; only this much of any file in its place is read.
constexpr size_t kScoreFileLimit = 64 * 1024;

// Where a score file's name leads. Symbolic links are followed only when they belong to the
// player or to the owner of the folder they stand in (the rule of the kernel's protected
// symlinks); a link that breaks the rule makes the file one that cannot be opened (`refused`).
// `path` is the file itself, which need not exist yet (a dangling link names a file to create).
struct ScorePath {
    bool refused = false;
    std::string path;
};
ScorePath ResolveScorePath(const std::string& fileName);

// Replaces the content of `fileName` with `lines`, byte for byte. False when the file cannot be
// opened for writing or any write or the flush fails; the file then holds what it held before
// (and a file that did not exist is not left behind).
//
// The new content goes to a temporary file beside the file (beside a link's target), which is
// renamed over it once complete; it gets the file's owner and mode first. A file with further hard
// links, one whose owner cannot be given to the new file, or one in a folder that takes no new
// file is rewritten in place instead: the whole table in one write over the old bytes, a flush,
// then the file is cut to its new length, so that a kill at any moment leaves a whole table.
// Temporary files left by an earlier write that was killed are removed.
bool WriteScoreFile(const std::string& fileName, const std::vector<std::string>& lines);

// Copies of the game in one folder take turns through a lock on the folder that holds the score
// file's name, held from the reading of the file to the end of its writing.
class ScoreFileLock {
  public:
    explicit ScoreFileLock(const std::string& fileName);
    ~ScoreFileLock();
    ScoreFileLock(const ScoreFileLock&) = delete;
    ScoreFileLock& operator=(const ScoreFileLock&) = delete;

  private:
    int folder_ = -1;
};
