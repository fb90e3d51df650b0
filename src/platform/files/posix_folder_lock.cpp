// The lock that copies of the game in one folder take turns through.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/core.h"
#include "platform/files/files.h"
#include "platform/files/posix_calls.h"
#include "platform/files/posix_paths.h"

namespace platform {

namespace {
// How often the lock is tried again while another copy holds it.
constexpr uint32_t kLockTryEveryMs = 10;
}  // namespace

FolderLock::FolderLock(const std::string& name) {
    folder_ = ::open(posix_files::FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        return;  // a folder that cannot be opened cannot be shared either: no lock
    }
    // The other copy holds the lock only while it reads and writes the file; one that hangs, or
    // a process that holds the lock for its own ends, holds this game for a second at most.
    const uint32_t start = posixFileCalls.clockMs();
    for (;;) {
        if (flock(folder_, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        // Meanwhile the window keeps presenting, and a close or an ending signal that arrives
        // ends the wait: the game goes on to record and end.
        KeepResponsive();
        if (CloseUnderWay()) {
            return;
        }
        const uint32_t waited = posixFileCalls.clockMs() - start;
        if (waited >= kFolderLockWaitMs) {
            return;
        }
        posixFileCalls.sleepMs(std::min(kLockTryEveryMs, kFolderLockWaitMs - waited));
    }
}

FolderLock::~FolderLock() {
    if (folder_ >= 0) {
        ::close(folder_);
    }
}

}  // namespace platform
