// Movable global memory blocks and the look-up of the block that holds an address.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/multimedia.h"

namespace {

// A new fixture is made for each test, so the headless platform is installed again before every
// body.
class GlobalMemory : public testing::Test {
  protected:
    void SetUp() override { headless::Install(); }
};

TEST_F(GlobalMemory, BlockHasItsSizeAndIsLockedAndUnlockedWithACount) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 1000u);
    auto* first = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    first[999] = 7;                       // the whole block is usable
    EXPECT_EQ(GlobalLock(block), first);  // a second lock gives the same address
    // Two locks are held here. The result tells whether a lock remains, so FALSE on the second
    // unlock means the count reached zero.
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block)) << "now unlocked";
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked at all";
    EXPECT_EQ(static_cast<uint8_t*>(GlobalLock(block))[999], 7) << "contents kept across unlock";
    // A null result means success. The lock taken just above is still held, so this also shows
    // that a locked block can be freed.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalMemory, NewBlocksAreCleared) {
    // GMEM_ZEROINIT isn't passed, so the test pins clearing as a promise for plain movable blocks
    // too.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(GlobalMemory, FreedAndUnknownHandlesAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    // Allocated before the first block is freed, so it can't be given the freed handle, and it
    // shows that the refused calls touch nothing else.
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_EQ(GlobalFree(block), nullptr);
    // On failure GlobalFree hands back the handle it was given.
    EXPECT_EQ(GlobalFree(block), block) << "freeing twice fails";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(other), 16u) << "the other block lives on";
}

TEST_F(GlobalMemory, EmptyBlockHasNoAddress) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    // An empty block still has a valid handle; it is the lock that gives null, as there is no byte
    // to point to.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalMemory, BytesFromAnAddressReachTheEndOfItsBlock) {
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 100);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 300);
    auto* pa = static_cast<uint8_t*>(GlobalLock(a));
    auto* pb = static_cast<uint8_t*>(GlobalLock(b));
    // The result is the block's size less the offset: 100 - 99 leaves 1, and 300 - 10 leaves 290.
    EXPECT_EQ(platform::GlobalBytesFrom(pa), 100u);
    EXPECT_EQ(platform::GlobalBytesFrom(pa + 99), 1u);
    EXPECT_EQ(platform::GlobalBytesFrom(pb + 10), 290u);
    int onTheStack = 0;
    EXPECT_EQ(platform::GlobalBytesFrom(&onTheStack), 0u);
    EXPECT_EQ(platform::GlobalBytesFrom(nullptr), 0u);
    GlobalFree(b);
    // The stale pointer serves just as a number to look up and is not read through.
    EXPECT_EQ(platform::GlobalBytesFrom(pb + 10), 0u) << "a freed block holds nothing";
    EXPECT_EQ(platform::GlobalBytesFrom(pa + 50), 50u);
}

TEST_F(GlobalMemory, ResetFreesEveryBlock) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
    // The address is kept so that the look-up by address can be checked after the reset as well as
    // the handle.
    void* address = GlobalLock(block);
    platform::ResetSound();
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(platform::GlobalBytesFrom(address), 0u);
}

}  // namespace
