// What the sound channel needs to know of the global memory blocks.
#pragma once

#include <cstddef>

namespace platform {

// The number of bytes from `address` to the end of the live global block that holds it; 0 when
// no live block holds it.
size_t GlobalBytesFrom(const void* address);
// Frees every block (part of ResetSound).
void FreeAllGlobalBlocks();

}  // namespace platform
