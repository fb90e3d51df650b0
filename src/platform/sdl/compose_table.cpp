/*
 * Returns null when `asked` is non-null or stat finds .XCompose under a non-empty `home`;
 * otherwise names /dev/null, which reads as empty.
 */
#include "platform/sdl/compose_table.h"

#include <sys/stat.h>

#include <string>

namespace platform::sdl {

const char* ComposeTableToUse(const char* asked, const char* home) {
    if (asked != nullptr) {
        return nullptr;
    }
    struct stat own;
    if (home != nullptr && *home != '\0' &&
        stat((std::string(home) + "/.XCompose").c_str(), &own) == 0) {
        return nullptr;
    }
    return "/dev/null";
}

}  // namespace platform::sdl
