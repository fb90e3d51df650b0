// The lock that copies of the game in one folder take turns through.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/files/files.h"
#include "platform/files/posix_paths.h"

namespace platform {

namespace {
// How long a copy waits for another one to finish with the file before it goes on without it.
constexpr int kLockWaitSteps = 300;
constexpr long kLockWaitStepNs = 10 * 1000 * 1000;
}  // namespace

FolderLock::FolderLock(const std::string& name) {
    folder_ = ::open(posix_files::FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

FolderLock::~FolderLock() {
    if (folder_ >= 0) {
        ::close(folder_);
    }
}

}  // namespace platform
