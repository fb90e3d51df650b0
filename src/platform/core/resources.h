// Resources compiled into the executable: pictures, the icon and dialog templates, looked up by the
// names and ids the game uses.
#pragma once

#include <cstddef>

namespace platform {

enum class ResourceKind { Bitmap, Icon, Dialog };

struct ResourceEntry {
    ResourceKind kind;
    const char* name;  // "BACKGROUND_1" for named resources, the decimal id ("1", "30") otherwise
    const unsigned char* data;
    std::size_t size;
};

// The executable's resource table; the generated resource library registers it at start-up.
void SetResourceTable(const ResourceEntry* table, std::size_t count);
const ResourceEntry* FindResource(ResourceKind kind, const char* name);
// Changes whenever a table is registered, so that what was made from the last one is dropped.
unsigned ResourceTableGeneration();

}  // namespace platform
