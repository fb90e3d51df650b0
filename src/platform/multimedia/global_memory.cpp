// Movable global memory blocks. Our blocks never move, so a lock only counts; the handle table
// lets the sound channel find the block that holds an image and read no further than its end.
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/multimedia.h"

struct GlobalBlock {
    std::unique_ptr<uint8_t[]> bytes;
    DWORD size = 0;
    int lockCount = 0;
};

namespace {

// Live blocks by handle, and by the address of their first byte for the address look-up.
std::map<const GlobalBlock*, std::unique_ptr<GlobalBlock>>& Blocks() {
    static std::map<const GlobalBlock*, std::unique_ptr<GlobalBlock>> blocks;
    return blocks;
}
std::map<uintptr_t, GlobalBlock*>& BlocksByAddress() {
    static std::map<uintptr_t, GlobalBlock*> byAddress;
    return byAddress;
}

GlobalBlock* Live(HGLOBAL block) {
    auto it = Blocks().find(block);
    return it == Blocks().end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    auto block = std::make_unique<GlobalBlock>();
    if (bytes > 0) {
        block->bytes.reset(new (std::nothrow) uint8_t[bytes]);
        if (!block->bytes)
            return nullptr;
        // Always cleared: a block that is only partly filled never shows stale memory.
        std::memset(block->bytes.get(), 0, bytes);
    }
    block->size = bytes;
    GlobalBlock* handle = block.get();
    if (bytes > 0)
        BlocksByAddress()[reinterpret_cast<uintptr_t>(handle->bytes.get())] = handle;
    Blocks()[handle] = std::move(block);
    return handle;
}

void* GlobalLock(HGLOBAL block) {
    GlobalBlock* live = Live(block);
    if (live == nullptr || live->size == 0)
        return nullptr;
    ++live->lockCount;
    return live->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block) {
    GlobalBlock* live = Live(block);
    if (live == nullptr || live->lockCount == 0)
        return FALSE;
    --live->lockCount;
    return live->lockCount > 0 ? TRUE : FALSE;  // still locked
}

HGLOBAL GlobalFree(HGLOBAL block) {
    GlobalBlock* live = Live(block);
    if (live == nullptr)
        return block;
    if (live->size > 0)
        BlocksByAddress().erase(reinterpret_cast<uintptr_t>(live->bytes.get()));
    Blocks().erase(block);
    return nullptr;
}

DWORD GlobalSize(HGLOBAL block) {
    GlobalBlock* live = Live(block);
    return live == nullptr ? 0 : live->size;
}

namespace platform {

size_t GlobalBytesFrom(const void* address) {
    const auto target = reinterpret_cast<uintptr_t>(address);
    auto& byAddress = BlocksByAddress();
    auto it = byAddress.upper_bound(target);
    if (it == byAddress.begin())
        return 0;
    --it;
    const uintptr_t start = it->first;
    const uintptr_t end = start + it->second->size;
    return target < end ? static_cast<size_t>(end - target) : 0;
}

void FreeAllGlobalBlocks() {
    BlocksByAddress().clear();
    Blocks().clear();
}

}  // namespace platform
