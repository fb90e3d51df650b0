// Opening without blocking and reading no more than a file of its kind can need.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/posix_paths.h"
#include "platform/files/unique_fd.h"

namespace platform {

namespace {
// The first room for a file that tells no size (one in /proc, say).
constexpr size_t kFirstChunk = 64 * 1024;
}  // namespace

int OpenRegularFile(const char* path, int flags) {
    UniqueFd fd(::open(path, flags | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        return -1;
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        fd.Reset();
        errno = S_ISREG(status.st_mode) ? error : EINVAL;
        return -1;
    }
    // A regular file never blocks anyway; later reads and writes behave as usual.
    const int fileFlags = fcntl(fd.Get(), F_GETFL);
    if (fileFlags != -1) {
        fcntl(fd.Get(), F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    return fd.Release();
}

BoundedRead ReadBoundedFile(const char* path, size_t limit, bool refuseBigger, LinkRule links) {
    BoundedRead result;
    const posix_files::ResolvedPath where = posix_files::ResolveLinks(path, links);
    if (where.refused) {
        result.status = where.othersLink ? BoundedRead::LinkRefused : BoundedRead::OpenFailed;
        result.error = where.error;
        return result;
    }
    // Where links are checked, one laid in the file's place since it was found is not followed.
    const int noFollow = links == LinkRule::Any ? 0 : O_NOFOLLOW;
    UniqueFd fd(OpenRegularFile(where.path.c_str(), O_RDONLY | noFollow));
    if (!fd.Valid()) {
        result.error = errno;
        result.status = errno == EINVAL ? BoundedRead::NotRegular : BoundedRead::OpenFailed;
        return result;
    }
    struct stat status {};
    size_t expected = kFirstChunk;
    if (fstat(fd.Get(), &status) == 0 && status.st_size > 0) {
        if (static_cast<unsigned long long>(status.st_size) > limit) {
            result.cut = true;
            if (refuseBigger) {
                result.status = BoundedRead::TooBig;
                return result;
            }
        }
        expected = static_cast<size_t>(
            std::min<unsigned long long>(static_cast<unsigned long long>(status.st_size), limit));
    }
    // Room for the size the file says it has and one byte more: a file that grows while it is
    // read, or one that tells no size, gets more room as it fills it, up to one byte beyond the
    // limit, which tells that it holds more. Memory follows the file, not the limit.
    result.bytes.resize(std::min(expected, limit) + 1);
    size_t done = 0;
    result.status = BoundedRead::Read;
    while (done < limit + 1) {
        if (done == result.bytes.size()) {
            result.bytes.resize(std::min(limit + 1, 2 * result.bytes.size()));
        }
        ssize_t got = ::read(fd.Get(), result.bytes.data() + done, result.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            result.status = BoundedRead::ReadFailed;
            break;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    fd.Reset();
    if (done > limit) {
        result.cut = true;
        done = limit;
        if (refuseBigger && result.status == BoundedRead::Read) {
            result.status = BoundedRead::TooBig;
            done = 0;
        }
    } else if (result.status == BoundedRead::Read) {
        result.cut = false;
    }
    result.bytes.resize(done);
    if (result.bytes.capacity() - done > kFirstChunk) {
        result.bytes.shrink_to_fit();  // the file shrank while it was read
    }
    return result;
}

}  // namespace platform
