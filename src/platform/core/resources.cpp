// The executable's resource table and lookups by kind and name.
#include "platform/core/resources.h"

#include <strings.h>

namespace platform {
namespace {

const ResourceEntry* table = nullptr;
std::size_t tableSize = 0;
unsigned generation = 0;

}  // namespace

void SetResourceTable(const ResourceEntry* entries, std::size_t count) {
    table = entries;
    tableSize = entries != nullptr ? count : 0;
    ++generation;
}

unsigned ResourceTableGeneration() {
    return generation;
}

const ResourceEntry* FindResource(ResourceKind kind, const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // Resource names are not case-sensitive.
    for (std::size_t i = 0; i < tableSize; ++i) {
        if (table[i].kind == kind && table[i].name != nullptr &&
            strcasecmp(table[i].name, name) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

}  // namespace platform
