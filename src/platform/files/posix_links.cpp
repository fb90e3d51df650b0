// Which symbolic links a name is followed through.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// A link is followed only when it belongs to the player. Not even the folder's owner may lay one
// for the game: the player may be root, or a guest in a shared folder, and a link of someone else
// would make the game write, or copy out, a file the player can reach and its owner cannot.
ResolvedPath ResolveLinks(const std::string& name, LinkRule links) {
    ResolvedPath where;
    where.path = name;
    if (links == LinkRule::Any) {
        return where;
    }
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat link {};
        if (lstat(where.path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return where;
        }
        if (link.st_uid != geteuid()) {
            where.refused = true;
            where.othersLink = true;
            where.error = EACCES;
            return where;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(where.path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
            where.refused = true;
            where.error = length < 0 ? errno : ENAMETOOLONG;
            return where;
        }
        std::string next(target, static_cast<size_t>(length));
        where.path = next[0] == '/' ? next : FolderOf(where.path) + "/" + next;
    }
    where.refused = true;
    where.error = ELOOP;
    return where;
}

}  // namespace platform::posix_files
