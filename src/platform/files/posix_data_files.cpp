// The data-file lookup behind the sound channel and the sequencer: a sound file a player puts in
// the current directory wins over the installed one of the same name.
#include "platform/files/files.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#ifndef KELVANE_INSTALLED_DATA_DIR
#define KELVANE_INSTALLED_DATA_DIR ""
#endif

namespace platform {

std::string InstalledDataFolder() {
    if (const char* folder = std::getenv("KELVANE_DATA_DIR"); folder != nullptr)
        return folder;
    return KELVANE_INSTALLED_DATA_DIR;
}

std::string FindDataFile(const char* name, const std::string& dataFolder) {
    if (name == nullptr)
        return std::string();
    const std::string asGiven = name;
    if (asGiven.empty() || std::strchr(name, '/') != nullptr || dataFolder.empty() ||
        access(name, F_OK) == 0) {
        return asGiven;
    }
    std::string installed = dataFolder;
    if (installed.back() != '/')
        installed += '/';
    installed += asGiven;
    return access(installed.c_str(), F_OK) == 0 ? installed : asGiven;
}

std::string FindDataFile(const char* name) {
    return FindDataFile(name, InstalledDataFolder());
}

}  // namespace platform
