/*
 * Checks that a seed fixes the whole sequence of the shared random generator, and that its values
 * spread evenly enough over 0 to `kRandomMax`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "playfield/random.h"

namespace {

std::vector<int16_t> Draw(int count) {
    std::vector<int16_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(NextRandom());
    }
    return values;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    SeedRandom(20240);
    const std::vector<int16_t> first = Draw(50);
    SeedRandom(20240);
    EXPECT_EQ(Draw(50), first);
    SeedRandom(20241);
    EXPECT_NE(Draw(50), first);
}

TEST(RandomTest, SpreadsOverTheWholeFifteenBitRange) {
    SeedRandom(7);
    int16_t lowest = kRandomMax;
    int16_t highest = 0;
    int lowerHalf = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const int16_t value = NextRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        lowerHalf += value < 16384 ? 1 : 0;
    }
    // Each end zone is 16 values wide; of 100000 even draws over 32768 values, about 49 should
    // land in each.
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, kRandomMax - 16);
    // 16384 halves the range, so about 50000 draws are expected below it, give or take 2000.
    EXPECT_NEAR(lowerHalf, kDraws / 2, kDraws / 50);
}

}  // namespace
