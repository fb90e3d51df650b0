// Stand-ins for services of other parts of the platform that these tests link without: weak, so
// that the real ones win as soon as they are in the library.
#include "platform/core/core.h"
#include "platform/gdi.h"

namespace platform {
__attribute__((weak)) void ResetSound() {}
__attribute__((weak)) void ShutdownSound() {}
}  // namespace platform

__attribute__((weak)) HDC GetDC(HWND window) {
    (void)window;
    return nullptr;
}
__attribute__((weak)) int ReleaseDC(HWND window, HDC dc) {
    (void)window;
    (void)dc;
    return 1;
}

#include <cstring>
#include <vector>

#include "platform/resources.h"

namespace platform {
namespace {
std::vector<ResourceEntry>& StandInTable() {
    static std::vector<ResourceEntry> table;
    return table;
}
}  // namespace
__attribute__((weak)) void SetResourceTable(const ResourceEntry* table, std::size_t count) {
    StandInTable().assign(table, table + count);
}
__attribute__((weak)) const ResourceEntry* FindResource(ResourceKind kind, const char* name) {
    for (const ResourceEntry& entry : StandInTable()) {
        if (entry.kind == kind && std::strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}
}  // namespace platform
