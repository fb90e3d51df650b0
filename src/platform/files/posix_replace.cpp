// Storing a file: the new content only replaces the stored one when all of it reached the disk.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/files.h"
#include "platform/files/posix_calls.h"
#include "platform/files/posix_paths.h"

namespace platform {

using posix_files::BaseOf;
using posix_files::FolderOf;

namespace {

FileResult Success() {
    return FileResult{};
}

FileResult Failure(int error) {
    return FileResult{FileResult::Failed, error != 0 ? error : EIO};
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

// Writes every byte from the descriptor's position on; a write that makes no progress fails.
// On failure errno tells why.
bool WriteAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = posixFileCalls.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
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

// Writes all of `content`, flushes and closes `fd`; 0, or the error of the first step that
// failed.
int WriteFlushClose(int fd, std::string_view content) {
    int error = 0;
    if (!WriteAll(fd, content) || posixFileCalls.fsync(fd) != 0) {
        error = errno;
    }
    if (posixFileCalls.close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

enum class TemporaryOutcome { Replaced, Failed, Unavailable };
struct TemporaryResult {
    TemporaryOutcome outcome;
    int error = 0;
};

// `existing` is the file's status, or null for a file still to be made.
TemporaryResult WriteThroughTemporary(const std::string& path, std::string_view content,
                                      const struct stat* existing) {
    std::string temporary = FolderOf(path) + "/" + TemporaryPrefix(path) + "XXXXXX";
    int fd = posixFileCalls.makeTemporary(temporary.data());
    if (fd < 0) {
        return {TemporaryOutcome::Unavailable, errno};
    }
    auto discard = [&](TemporaryOutcome outcome, int error) {
        unlink(temporary.c_str());
        return TemporaryResult{outcome, error};
    };
    // The new file takes the old one's owner and mode; where the owner cannot be given, the file
    // is rewritten in place rather than changing hands.
    if (existing != nullptr) {
        struct stat made {};
        if (fstat(fd, &made) != 0 ||
            ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
             fchown(fd, existing->st_uid, existing->st_gid) != 0) ||
            fchmod(fd, existing->st_mode & 07777) != 0) {
            const int error = errno;
            posixFileCalls.close(fd);
            return discard(TemporaryOutcome::Unavailable, error);
        }
    } else {
        fchmod(fd, NewFileMode());
    }
    if (const int error = WriteFlushClose(fd, content); error != 0) {
        return discard(TemporaryOutcome::Failed, error);
    }
    if (posixFileCalls.rename(temporary.c_str(), path.c_str()) != 0) {
        return discard(TemporaryOutcome::Unavailable, errno);
    }
    // The rename itself reaches the disk with the folder.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return {TemporaryOutcome::Replaced, 0};
}

// Puts the old bytes back after a failed rewrite in place.
void RestoreInPlace(const std::string& path, const std::string& old, bool whole) {
    int fd = posixFileCalls.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (pwrite(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size()) &&
        (!whole || ftruncate(fd, static_cast<off_t>(old.size())) == 0)) {
        fsync(fd);
    }
    ::close(fd);
}

// Rewrites the open file in place: the new content over the old bytes in one write, a flush, and
// only then the cut to the new length. A kill therefore leaves the old content or the new one (a
// longer old file's tail after the new ten lines is ignored when a score file is read). A failure
// puts the old bytes back. The descriptor is closed.
FileResult WriteInPlace(int fd, const std::string& path, bool readable, off_t oldSize,
                        std::string_view content) {
    // What a failure must put back: the whole old file, which for a score file is small; of a
    // larger one, its first kStoredFileLimit bytes, which hold every table it can give.
    std::string old;
    bool haveOld = false;
    if (readable) {
        old.resize(oldSize < static_cast<off_t>(kStoredFileLimit) ? static_cast<size_t>(oldSize)
                                                                  : kStoredFileLimit);
        ssize_t got = pread(fd, old.data(), old.size(), 0);
        haveOld = got == static_cast<ssize_t>(old.size());
    }
    int error = 0;
    if (lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, content) || posixFileCalls.fsync(fd) != 0 ||
        posixFileCalls.truncate(fd, static_cast<off_t>(content.size())) != 0 ||
        posixFileCalls.fsync(fd) != 0) {
        error = errno;
    }
    if (posixFileCalls.close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0 && haveOld) {
        RestoreInPlace(path, old, oldSize <= static_cast<off_t>(kStoredFileLimit));
    }
    return error == 0 ? Success() : Failure(error);
}

// A file still to be made, in a folder where no temporary file can be made: created and written.
FileResult CreateInPlace(const std::string& path, std::string_view content) {
    int fd = posixFileCalls.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0666);
    if (fd < 0) {
        return Failure(errno);
    }
    if (const int error = WriteFlushClose(fd, content); error != 0) {
        unlink(path.c_str());
        return Failure(error);
    }
    return Success();
}

}  // namespace

FileResult ReplaceFile(const std::string& name, std::string_view bytes) {
    const posix_files::ResolvedPath where = posix_files::ResolveLinks(name, LinkRule::PlayersOwn);
    if (where.refused) {
        return FileResult{where.othersLink ? FileResult::LinkRefused : FileResult::Failed,
                          where.error};
    }
    const std::string& path = where.path;
    RemoveLeftovers(path);

    // Can the file be written? Tested without changing it, so that a refusal leaves it whole. A
    // link laid in its place since it was found is not followed.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    bool readable = true;
    int target = posixFileCalls.open(path.c_str(), O_RDWR | flags, 0);
    if (target < 0 && errno == EACCES) {
        readable = false;
        target = posixFileCalls.open(path.c_str(), O_WRONLY | flags, 0);
    }
    if (target < 0) {
        if (errno != ENOENT) {
            return Failure(errno);
        }
        const TemporaryResult made = WriteThroughTemporary(path, bytes, nullptr);
        switch (made.outcome) {
            case TemporaryOutcome::Replaced:
                return Success();
            case TemporaryOutcome::Failed:
                return Failure(made.error);
            case TemporaryOutcome::Unavailable:
                return CreateInPlace(path, bytes);
        }
    }
    struct stat status {};
    if (fstat(target, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = S_ISREG(status.st_mode) ? errno : EINVAL;
        posixFileCalls.close(target);
        return Failure(error);
    }
    if (status.st_nlink == 1) {
        const TemporaryResult made = WriteThroughTemporary(path, bytes, &status);
        switch (made.outcome) {
            case TemporaryOutcome::Replaced:
                posixFileCalls.close(target);
                return Success();
            case TemporaryOutcome::Failed:
                posixFileCalls.close(target);
                return Failure(made.error);
            case TemporaryOutcome::Unavailable:
                break;
        }
    }
    // Every other name of a hard-linked file sees the new content too.
    return WriteInPlace(target, path, readable, status.st_size, bytes);
}

// The copy holds another file's bytes, which may be meant for the player's eyes only: it is made
// new, readable by the player alone. Whatever stood under its name (a link, a FIFO, a hard link
// to someone's file, an older copy) is removed first, never opened or written through.
FileResult KeepCopy(const std::string& name, std::string_view bytes) {
    if (unlink(name.c_str()) != 0 && errno != ENOENT) {
        return Failure(errno);
    }
    int fd = posixFileCalls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0600);
    if (fd < 0) {
        return Failure(errno);
    }
    // The mode asked for at the open is cut by the umask; the copy gets exactly 0600.
    int error = fchmod(fd, 0600) != 0 ? errno : 0;
    if (const int written = WriteFlushClose(fd, bytes); error == 0) {
        error = written;
    }
    if (error != 0) {
        unlink(name.c_str());
        return Failure(error);
    }
    return Success();
}

}  // namespace platform
