/*
 * Exercises the engine's static random source: seeding, unit draws, integer and float ranges, and
 * scripted draws. The state is static and outlives a test, so the fixture clears the script and
 * reseeds before each one. A script takes precedence over the seeded generator until it runs out,
 * and scripted draws do not move the generator. Tests that compare the two therefore seed, take an
 * expected value, and seed again.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

using engine::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::clearScript();
        Random::seed(12345);
    }
    void TearDown() override { Random::clearScript(); }
};

// Reseeds the shared generator, so whatever a caller draws next continues after these n values.
std::vector<float> draws(uint32_t seed, int n) {
    Random::seed(seed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::value());
    return out;
}

}  // namespace

TEST_F(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    auto a = draws(7, 50);
    auto b = draws(7, 50);
    auto c = draws(8, 50);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::set<float> distinct(a.begin(), a.end());
    // Fifty random floats may collide by chance, so a few repeats are tolerated.
    EXPECT_GT(distinct.size(), 45u);

    Random::seed(99);
    int i1 = Random::range(0, 1000);
    float f1 = Random::range(-5.0f, 5.0f);
    Random::seed(99);
    EXPECT_EQ(Random::range(0, 1000), i1);
    EXPECT_EQ(Random::range(-5.0f, 5.0f), f1);
}

TEST_F(RandomTest, ValueStaysInTheUnitIntervalAndIsSpread) {
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // For uniform draws the mean of 20000 values has a standard deviation of about 0.289 / 141 =
    // 0.002, so the tolerance is some ten deviations wide.
    EXPECT_NEAR(sum / n, 0.5, 0.02);
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(4, 5), 4);

    // Inverted bounds draw from (max, min].
    std::set<int> inverted;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(8, 3);
        ASSERT_GT(v, 3);
        ASSERT_LE(v, 8);
        inverted.insert(v);
    }
    EXPECT_EQ(inverted, (std::set<int>{4, 5, 6, 7, 8}));

    // The full int range does not overflow.
    for (int i = 0; i < 200; ++i) {
        // INT_MAX - INT_MIN is 4294967295, which an int cannot hold, so the width has to be
        // computed in a wider or unsigned type.
        int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEndsAndSurvivesHugeRanges) {
    for (int i = 0; i < 2000; ++i) {
        float v = Random::range(-2.5f, 7.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.5f);
        // The width, 6.8e38, is beyond the largest float, about 3.4e38; max - min taken in float
        // would be infinite.
        float w = Random::range(-3.4e38f, 3.4e38f);
        ASSERT_TRUE(std::isfinite(w));
        float inv = Random::range(1.0f, -1.0f);
        ASSERT_GE(inv, -1.0f);
        ASSERT_LE(inv, 1.0f);
    }
    EXPECT_EQ(Random::range(0.5f, 0.5f), 0.5f);
}

TEST_F(RandomTest, ScriptedDrawsMapExactlyOntoTheRangeEnds) {
    // Ten draws, used up one per call below, range calls included.
    Random::setScript({0.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.999999f, 1.0f, 0.0f, 2.0f, -1.0f});
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::value(), 1.0f);
    EXPECT_EQ(Random::range(0.0f, 10.0f), 5.0f);
    float total = 0.1f + 0.2f + 0.7f;
    EXPECT_EQ(Random::range(0.0f, total), 0.0f);
    EXPECT_EQ(Random::range(0.0f, total), total);  // exactly the total, not a rounding below it
    // Draws 0.999999, which falls in the last of ten equal parts.
    EXPECT_EQ(Random::range(0, 10), 9);
    EXPECT_EQ(Random::range(0, 10), 9);  // u = 1 still excludes max
    EXPECT_EQ(Random::range(10, 0), 10);  // inverted: u = 0 gives min
    EXPECT_EQ(Random::value(), 1.0f);  // clamped
    EXPECT_EQ(Random::scriptRemaining(), 1u);
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::scriptRemaining(), 0u);

    // Exhausted: back to the seeded generator, where it was left.
    Random::seed(5);
    float expected = Random::value();
    Random::seed(5);
    Random::setScript({0.25f});
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(RandomTest, ClearScriptReturnsToTheGenerator) {
    Random::seed(3);
    float expected = Random::value();
    Random::seed(3);
    // Both zeros are dropped unread, and the generator has not moved.
    Random::setScript({0.0f, 0.0f});
    Random::clearScript();
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(Random::value(), expected);
}
