// Inside the POSIX file services: the folder and the last part of a path, and where a name leads.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace platform::posix_files {

// "." for a bare name.
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);

// Where a name leads under `links`. `path` is the file itself, which need not exist yet (a
// dangling link names a file to create). `refused` when the name cannot be followed: a link on
// the way belongs to someone else (`othersLink`), or cannot be read, or the links go round in a
// loop; `error` tells which.
struct ResolvedPath {
    bool refused = false;
    bool othersLink = false;
    int error = 0;
    std::string path;
};
ResolvedPath ResolveLinks(const std::string& name, LinkRule links);

}  // namespace platform::posix_files
