/*
 * Exercises the integer and float range draws of a process-wide generator at their bounds, mostly
 * with loops of random draws whose results must stay in range. Ordinary ranges leave out the upper
 * bound, and float values step in millionths. Seeding is checked apart: the tick conversion by
 * value, the seeding on first use in a separate process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "engine/time/Clock.h"
#include "framework/core/math/SystemRandom.h"

using TLib::SystemRandom;

TEST(SystemRandom, IntegerRangesExcludeTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = SystemRandom::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 200; ++i) {
        int v = SystemRandom::range(4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        int w = SystemRandom::value();
        ASSERT_GE(w, 0);
        ASSERT_LT(w, INT_MAX);
    }
}

TEST(SystemRandom, EqualAndInvertedBounds) {
    EXPECT_EQ(SystemRandom::range(5, 5), 5);
    EXPECT_EQ(SystemRandom::range(0), 0);
    EXPECT_EQ(SystemRandom::range(INT_MIN, INT_MIN + 1), INT_MIN);
    for (int i = 0; i < 200; ++i) {
        // With the bounds inverted the first argument is included and the second left out, so the
        // results are 1, 2 and 3.
        int v = SystemRandom::range(3, 0);  // (0, 3]
        ASSERT_GT(v, 0);
        ASSERT_LE(v, 3);
        // The width of this range is 2^32 - 1, more than an int holds.
        int w = SystemRandom::range(INT_MIN, INT_MAX);
        ASSERT_LT(w, INT_MAX);
    }
}

TEST(SystemRandom, FloatRangeMovesInMillionths) {
    EXPECT_EQ(SystemRandom::range(0.5f, 0.5f), 0.5f);
    for (int i = 0; i < 500; ++i) {
        float v = SystemRandom::range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LT(v, 0.75f);
        double millionths = static_cast<double>(v) * 1e6;
        // Float rounding near 0.75 is at most about 3e-8, or 0.03 millionths, so 0.05 accepts it
        // and still tells steps apart.
        ASSERT_NEAR(millionths, std::round(millionths), 0.05);
    }
    // Under 1e-6 wide: only the lower bound.
    EXPECT_EQ(SystemRandom::range(1.0f, 1.0000001f), 1.0f);
}

TEST(SystemRandom, FloatRangeBeyondTheIntRangeOfMillionthsDoesNotOverflow) {
    // 2147.5 * 1e6 is past the largest int; the bounds are taken in 64 bits.
    struct Case {
        // 1e13 is 1e19 millionths, past the largest 64-bit integer of about 9.2e18, so some rows
        // also cover bounds that 64 bits cannot hold.
        float min, max;
    } cases[] = {
        {2147.5f, 2148.5f}, {-5000, 5000},   {-1e7f, -9e6f}, {3000.25f, 3000.25f},
        {1e30f, 1e30f},     {-1e30f, 1e30f}, {1e13f, 2e13f},
    };
    for (auto [min, max] : cases) {
        SCOPED_TRACE(min);
        for (int i = 0; i < 300; ++i) {
            float v = SystemRandom::range(min, max);
            ASSERT_TRUE(std::isfinite(v));
            if (min == max) {
                // Equal bounds come back as they are (within float rounding of the millionths).
                ASSERT_NEAR(v, min, std::fabs(min) * 1e-6f);
            } else {
                ASSERT_GE(v, min);
                // Around -9e6 neighbouring floats are 1 apart, so a draw just under the upper
                // bound could round onto it; the bound must stay excluded even then.
                ASSERT_LT(v, max);
            }
        }
    }
    EXPECT_EQ(SystemRandom::range(3000.25f, 3000.25f), 3000.25f);
    EXPECT_EQ(SystemRandom::range(1e30f, 1e30f), 1e30f);
    EXPECT_EQ(SystemRandom::range(INFINITY, 1.f), INFINITY);
}

TEST(SystemRandom, SeedIsTheClockTicksLowBitsPlusOne) {
    EXPECT_EQ(SystemRandom::seedFromTicks(0), 1u);
    // The high half is dropped: the low 32 bits are 0x10, plus 1 is 0x11.
    EXPECT_EQ(SystemRandom::seedFromTicks(0x1234567800000010LL), 0x11u);
    // Low 32 bits of INT_MAX plus 1 wrap to INT_MIN's bits; all ones wrap to 0.
    EXPECT_EQ(SystemRandom::seedFromTicks(0x7FFFFFFFLL), 0x80000000u);
    EXPECT_EQ(SystemRandom::seedFromTicks(0xFFFFFFFFLL), 0u);
}

TEST(SystemRandomDeathTest, SeededFromTheClockOnFirstUse) {
    // A fresh process, so this is the generator's first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child compares two draws with a reference mt19937 given the same seed and answers
    // through its exit code. The second match shows that the generator kept its state when the
    // clock changed. The reference distribution includes its upper bound, hence 999999 against
    // 1000000.
    EXPECT_EXIT(
        {
            const engine::DateTime at(2026, 3, 1, 8, 30, 0);
            engine::Clock::setSource([at] { return at; });
            std::mt19937 expected(SystemRandom::seedFromTicks(at.ticks()));
            int first = SystemRandom::range(0, 1000000);
            int want = std::uniform_int_distribution<int64_t>(0, 999999)(expected);
            // Later clock readings do not reseed it.
            engine::Clock::setSource([] { return engine::DateTime(2030, 1, 1, 0, 0, 0); });
            int second = SystemRandom::range(0, 1000000);
            int want2 = std::uniform_int_distribution<int64_t>(0, 999999)(expected);
            std::exit(first == want && second == want2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
