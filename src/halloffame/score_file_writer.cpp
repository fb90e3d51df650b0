// Writing a score file: the table only replaces the stored one when all of it reached the disk.
#include "halloffame/score_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// More links in a row than this are a loop.
constexpr int kMostLinks = 40;
// How long a copy waits for another one to finish with the file before it goes on without it.
constexpr int kLockWaitSteps = 300;
constexpr long kLockWaitStepNs = 10 * 1000 * 1000;

int OpenFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of `path` are ".<name>.XXXXXX" beside it.
std::string TemporaryPrefix(const std::string& path) {
    return "." + BaseOf(path) + ".";
}

bool IsTemporaryOf(const char* entry, const std::string& prefix) {
    const size_t length = std::strlen(entry);
    if (length != prefix.size() + 6 || std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < length; ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

// A write killed between making its temporary file and renaming it leaves the file behind; the
// next write of the same file removes it.
void RemoveLeftovers(const std::string& path) {
    DIR* folder = opendir(FolderOf(path).c_str());
    if (folder == nullptr) {
        return;
    }
    // The file's own and those of its ".bad" copy.
    const std::string prefix = TemporaryPrefix(path);
    const std::string badPrefix = TemporaryPrefix(path + ".bad");
    while (const dirent* entry = readdir(folder)) {
        struct stat status {};
        if ((IsTemporaryOf(entry->d_name, prefix) || IsTemporaryOf(entry->d_name, badPrefix)) &&
            fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
    }
    closedir(folder);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
    }
    return content;
}

// Writes every byte from the descriptor's position on; a write that makes no progress fails.
bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = scoreFileSystemCalls.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

enum class TemporaryResult { Replaced, Failed, Unavailable };

// `existing` is the file's status, or null for a file still to be made.
TemporaryResult WriteThroughTemporary(const std::string& path, const std::string& content,
                                      const struct stat* existing) {
    std::string temporary = FolderOf(path) + "/" + TemporaryPrefix(path) + "XXXXXX";
    int fd = scoreFileSystemCalls.makeTemporary(temporary.data());
    if (fd < 0) {
        return TemporaryResult::Unavailable;
    }
    auto discard = [&](TemporaryResult result) {
        unlink(temporary.c_str());
        return result;
    };
    // The new file takes the old one's owner and mode; where the owner cannot be given, the file
    // is rewritten in place rather than changing hands.
    if (existing != nullptr) {
        struct stat made {};
        if (fstat(fd, &made) != 0 ||
            ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
             fchown(fd, existing->st_uid, existing->st_gid) != 0) ||
            fchmod(fd, existing->st_mode & 07777) != 0) {
            scoreFileSystemCalls.close(fd);
            return discard(TemporaryResult::Unavailable);
        }
    } else {
        fchmod(fd, NewFileMode());
    }
    bool ok = WriteAll(fd, content) && scoreFileSystemCalls.fsync(fd) == 0;
    ok = scoreFileSystemCalls.close(fd) == 0 && ok;
    if (!ok) {
        return discard(TemporaryResult::Failed);
    }
    if (scoreFileSystemCalls.rename(temporary.c_str(), path.c_str()) != 0) {
        return discard(TemporaryResult::Unavailable);
    }
    // The rename itself reaches the disk with the folder.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return TemporaryResult::Replaced;
}

// Puts the old bytes back after a failed rewrite in place.
void RestoreInPlace(const std::string& path, const std::string& old, bool whole) {
    int fd = scoreFileSystemCalls.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (pwrite(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size()) &&
        (!whole || ftruncate(fd, static_cast<off_t>(old.size())) == 0)) {
        fsync(fd);
    }
    ::close(fd);
}

// Rewrites the open file in place: the new table over the old bytes in one write, a flush, and
// only then the cut to the new length. A kill therefore leaves the old table or the new one (a
// longer old file's tail after the new ten lines is ignored when the file is read). A failure
// puts the old bytes back. The descriptor is closed.
bool WriteInPlace(int fd, const std::string& path, bool readable, off_t oldSize,
                  const std::string& content) {
    // What a failure must put back: the whole old file, which for a score file is small; of a
    // larger one, its first kScoreFileLimit bytes, which hold every table it can give.
    std::string old;
    bool haveOld = false;
    if (readable) {
        old.resize(oldSize < static_cast<off_t>(kScoreFileLimit) ? static_cast<size_t>(oldSize)
                                                                 : kScoreFileLimit);
        ssize_t got = pread(fd, old.data(), old.size(), 0);
        haveOld = got == static_cast<ssize_t>(old.size());
    }
    bool ok = lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, content) &&
              scoreFileSystemCalls.fsync(fd) == 0 &&
              scoreFileSystemCalls.truncate(fd, static_cast<off_t>(content.size())) == 0 &&
              scoreFileSystemCalls.fsync(fd) == 0;
    ok = scoreFileSystemCalls.close(fd) == 0 && ok;
    if (!ok && haveOld) {
        RestoreInPlace(path, old, oldSize <= static_cast<off_t>(kScoreFileLimit));
    }
    return ok;
}

// A file still to be made, in a folder where no temporary file can be made: created and written.
bool CreateInPlace(const std::string& path, const std::string& content) {
    int fd = scoreFileSystemCalls.open(path.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, content) && scoreFileSystemCalls.fsync(fd) == 0;
    ok = scoreFileSystemCalls.close(fd) == 0 && ok;
    if (!ok) {
        unlink(path.c_str());
    }
    return ok;
}

}  // namespace

const ScoreFileSystemCalls defaultScoreFileSystemCalls = {
    OpenFile, ::write, ::fsync, ::close, ::mkstemp, ::rename, ::ftruncate,
};
ScoreFileSystemCalls scoreFileSystemCalls = defaultScoreFileSystemCalls;

ScorePath ResolveScorePath(const std::string& fileName) {
    ScorePath where{false, fileName};
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat link {};
        if (lstat(where.path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return where;
        }
        struct stat folder {};
        const bool followed =
            link.st_uid == geteuid() ||
            (stat(FolderOf(where.path).c_str(), &folder) == 0 && folder.st_uid == link.st_uid);
        char target[PATH_MAX];
        const ssize_t length = followed ? readlink(where.path.c_str(), target, sizeof target) : -1;
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
            where.refused = true;
            return where;
        }
        std::string next(target, static_cast<size_t>(length));
        where.path = next[0] == '/' ? next : FolderOf(where.path) + "/" + next;
    }
    where.refused = true;
    return where;
}

bool WriteScoreFile(const std::string& fileName, const std::vector<std::string>& lines) {
    const ScorePath where = ResolveScorePath(fileName);
    if (where.refused) {
        errno = EACCES;
        return false;
    }
    const std::string& path = where.path;
    const std::string content = Joined(lines);
    RemoveLeftovers(path);

    // Can the file be written? Tested without changing it, so that a refusal leaves it whole. A
    // link laid in its place since it was found is not followed.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    bool readable = true;
    int target = scoreFileSystemCalls.open(path.c_str(), O_RDWR | flags, 0);
    if (target < 0 && errno == EACCES) {
        readable = false;
        target = scoreFileSystemCalls.open(path.c_str(), O_WRONLY | flags, 0);
    }
    if (target < 0) {
        if (errno != ENOENT) {
            return false;
        }
        switch (WriteThroughTemporary(path, content, nullptr)) {
            case TemporaryResult::Replaced:
                return true;
            case TemporaryResult::Failed:
                return false;
            case TemporaryResult::Unavailable:
                return CreateInPlace(path, content);
        }
    }
    struct stat status {};
    if (fstat(target, &status) != 0 || !S_ISREG(status.st_mode)) {
        scoreFileSystemCalls.close(target);
        return false;
    }
    if (status.st_nlink == 1) {
        switch (WriteThroughTemporary(path, content, &status)) {
            case TemporaryResult::Replaced:
                scoreFileSystemCalls.close(target);
                return true;
            case TemporaryResult::Failed:
                scoreFileSystemCalls.close(target);
                return false;
            case TemporaryResult::Unavailable:
                break;
        }
    }
    // Every other name of a hard-linked file sees the new table too.
    return WriteInPlace(target, path, readable, status.st_size, content);
}

ScoreFileLock::ScoreFileLock(const std::string& fileName) {
    folder_ = ::open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        return;  // a folder that cannot be opened cannot be shared either: no lock
    }
    // The other copy holds the lock only while it reads and writes the file; one that hangs
    // cannot hold this game for more than a few seconds.
    for (int step = 0; step < kLockWaitSteps; ++step) {
        if (flock(folder_, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        const timespec pause{0, kLockWaitStepNs};
        nanosleep(&pause, nullptr);
    }
}

ScoreFileLock::~ScoreFileLock() {
    if (folder_ >= 0) {
        ::close(folder_);
    }
}
