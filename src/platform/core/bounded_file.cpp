// Opening without blocking and reading no more than a file of its kind can need.
#include "platform/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/unique_fd.h"

namespace platform {

int OpenRegularFile(const char* path, int flags) {
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec.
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
    // The caller now owns the descriptor and must close it.
    return fd.Release();
}

BoundedRead ReadBoundedFile(const char* path, size_t limit, bool refuseBigger, int extraFlags) {
    BoundedRead result;
    UniqueFd fd(OpenRegularFile(path, O_RDONLY | extraFlags));
    if (!fd.Valid()) {
        result.error = errno;
        // EINVAL is how OpenRegularFile reports a file that is not regular, so the two must change
        // together.
        result.status = errno == EINVAL ? BoundedRead::NotRegular : BoundedRead::OpenFailed;
        return result;
    }
    struct stat status {};
    // The reported size is only a first check: if it is 0 or fstat fails, the read loop decides.
    // Testing for a positive size first keeps the cast from turning a negative one into a huge
    // number.
    if (fstat(fd.Get(), &status) == 0 && status.st_size > 0 &&
        static_cast<unsigned long long>(status.st_size) > limit) {
        result.cut = true;
        if (refuseBigger) {
            result.status = BoundedRead::TooBig;
            return result;
        }
    }
    // The file may still grow while it is read: one byte beyond the limit tells.
    result.bytes.resize(limit + 1);
    size_t done = 0;
    result.status = BoundedRead::Read;
    while (done < limit + 1) {
        ssize_t got = ::read(fd.Get(), result.bytes.data() + done, limit + 1 - done);
        // An interrupted read moved nothing, so it is repeated at the same offset.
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
    // With limit 4 and a file of 6 bytes, done reaches 5: the result is 4 bytes with `cut` set, or
    // none and TooBig with `refuseBigger`.
    if (done > limit) {
        result.cut = true;
        done = limit;
        if (refuseBigger && result.status == BoundedRead::Read) {
            result.status = BoundedRead::TooBig;
            done = 0;
        }
    } else if (result.status == BoundedRead::Read) {
        // The file may have shrunk since fstat; reaching its end within the limit overrides the
        // earlier `cut`.
        result.cut = false;
    }
    result.bytes.resize(done);
    return result;
}

}  // namespace platform
