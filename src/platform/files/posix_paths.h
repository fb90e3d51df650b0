// Inside the POSIX file services: the folder and the last part of a path, and where a name leads.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace platform::posix_files {

// "." for a bare name.
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);

// Where a name leads under `links`. `path` is the file itself, which need not exist yet (a
// dangling link names a file to create); `refused` when a link on the way breaks the rule (or the
// links go round in a loop).
struct ResolvedPath {
    bool refused = false;
    std::string path;
};
ResolvedPath ResolveLinks(const std::string& name, LinkRule links);

}  // namespace platform::posix_files
