// Which symbolic links a name is followed through.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/posix_paths.h"

namespace platform::posix_files {

namespace {
// More links in a row than this are a loop.
constexpr int kMostLinks = 40;
}  // namespace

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

// Symbolic links are followed only when they belong to the player or to the owner of the folder
// they stand in (the rule of the kernel's protected symlinks).
ResolvedPath ResolveLinks(const std::string& name, LinkRule links) {
    ResolvedPath where{false, name};
    if (links == LinkRule::Any) {
        return where;
    }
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

}  // namespace platform::posix_files
