// Writing a score file: the table only replaces the stored one when all of it reached the disk.
#include "halloffame/score_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int OpenFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

enum class TemporaryResult { Replaced, Failed, Unavailable };

// Writes every byte of every line; a write that makes no progress counts as failed.
bool WriteLines(int fd, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        size_t done = 0;
        while (done < line.size()) {
            ssize_t n = scoreFileSystemCalls.write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
    }
    return true;
}

// Writes, flushes to the disk and closes; the descriptor is closed in every case.
bool WriteAndClose(int fd, const std::vector<std::string>& lines) {
    bool ok = WriteLines(fd, lines) && scoreFileSystemCalls.fsync(fd) == 0;
    return scoreFileSystemCalls.close(fd) == 0 && ok;
}

std::string TemporaryPattern(const std::string& fileName) {
    size_t slash = fileName.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    return fileName.substr(0, base) + "." + fileName.substr(base) + ".XXXXXX";
}

TemporaryResult WriteThroughTemporary(const std::string& fileName,
                                      const std::vector<std::string>& lines, mode_t mode) {
    std::string path = TemporaryPattern(fileName);
    int fd = scoreFileSystemCalls.makeTemporary(path.data());
    if (fd < 0) {
        return TemporaryResult::Unavailable;
    }
    // The replacement keeps the permissions of the file it replaces.
    fchmod(fd, mode);
    if (!WriteAndClose(fd, lines)) {
        unlink(path.c_str());
        return TemporaryResult::Failed;
    }
    if (scoreFileSystemCalls.rename(path.c_str(), fileName.c_str()) != 0) {
        unlink(path.c_str());
        return TemporaryResult::Unavailable;
    }
    return TemporaryResult::Replaced;
}

bool ReadWholeFile(const std::string& fileName, std::string& content) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, n);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Rewrites the open file `fd` in place; on a failure its old content is written back.
bool WriteInPlace(int fd, const std::string& fileName, const std::vector<std::string>& lines,
                  bool created) {
    std::string old;
    bool haveOld = created || ReadWholeFile(fileName, old);
    if (ftruncate(fd, 0) != 0) {
        scoreFileSystemCalls.close(fd);
        return false;
    }
    if (WriteAndClose(fd, lines)) {
        return true;
    }
    if (created) {
        unlink(fileName.c_str());
    } else if (haveOld) {
        int restore =
            scoreFileSystemCalls.open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
        if (restore >= 0) {
            WriteAndClose(restore, {old});
        }
    }
    return false;
}

}  // namespace

const ScoreFileSystemCalls defaultScoreFileSystemCalls = {
    OpenFile, ::write, ::fsync, ::close, ::mkstemp, ::rename,
};
ScoreFileSystemCalls scoreFileSystemCalls = defaultScoreFileSystemCalls;

bool WriteScoreFile(const std::string& fileName, const std::vector<std::string>& lines) {
    // Can the file be written? Tested without emptying it, so that a refusal leaves it whole.
    bool created = false;
    int target = scoreFileSystemCalls.open(fileName.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (target < 0 && errno == ENOENT) {
        target = scoreFileSystemCalls.open(fileName.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = target >= 0;
    }
    if (target < 0) {
        return false;
    }
    struct stat status;
    mode_t mode = fstat(target, &status) == 0 ? (status.st_mode & 07777) : 0644;

    switch (WriteThroughTemporary(fileName, lines, mode)) {
        case TemporaryResult::Replaced:
            scoreFileSystemCalls.close(target);
            return true;
        case TemporaryResult::Failed:
            scoreFileSystemCalls.close(target);
            if (created) {
                unlink(fileName.c_str());
            }
            return false;
        case TemporaryResult::Unavailable:
            break;
    }
    return WriteInPlace(target, fileName, lines, created);
}
