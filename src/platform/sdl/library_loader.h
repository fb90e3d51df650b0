// Opening a shared library when it is first needed instead of when the program starts, and
// looking its functions up: the libraries a first frame does not need cost nothing before it.
#pragma once

#include <dlfcn.h>

namespace platform::sdl {

// The library stays open for the rest of the process: another thread may still be inside it
// while the program ends. Null when it cannot be opened.
inline void* OpenLibrary(const char* soname) {
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

// Looks one function up; false (leaving `out` alone) when the library lacks it.
template <typename Function>
bool Resolve(void* library, const char* name, Function* out) {
    void* address = dlsym(library, name);
    if (address == nullptr)
        return false;
    *out = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace platform::sdl
