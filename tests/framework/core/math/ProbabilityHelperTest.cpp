/*
 * Replaces the engine's random numbers with scripted draws to pin down a weighted selector, a
 * probability test and a range draw. A selection first draws r over the total weight, then one
 * number per entry to shuffle the list, and the entry whose running sum reaches r is hit. Scripts
 * therefore have to list r first and match the number of entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "framework/core/math/MinMax.h"
#include "framework/core/math/ProbabilityHelper.h"

using engine::Random;
using Selector = TLib::ProbabilityHelper::Selector;

namespace {
// Unit draws for the shuffle that keep every entry in place: position i swaps with i.
std::vector<float> keepOrder(int n) {
    // Middle of slot i out of n, so that scaling by n cannot round into a neighbour: for n = 3 the
    // draws are 1/6, 1/2 and 5/6.
    std::vector<float> s;
    for (int i = 0; i < n; ++i) s.push_back((i + 0.5f) / n);
    return s;
}
std::vector<float> script(float r, std::vector<float> shuffle) {
    shuffle.insert(shuffle.begin(), r);
    return shuffle;
}
}  // namespace

TEST(ProbabilitySelector, ScriptedDrawsAtTheEndsOfTheTotal) {
    engine::testing::Harness h;
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> entries;
        std::vector<float> draws;  // r as a unit draw of [0, total], then one per entry for the shuffle
        int expected;
    };
    // With weights 2, 3 and 5 the total is 10: a draw of 0.5 gives r = 5, the end of the second
    // entry, and 0.2 gives r = 2, the end of the first.
    const std::vector<Case> cases = {
        {"a lone zero weight: total 0, r 0", {{7, 0}}, script(0, keepOrder(1)), 7},
        {"zero weight first is hit by r exactly 0", {{7, 0}, {8, 1}}, script(0, keepOrder(2)), 7},
        {"r just above 0 passes the zero weight", {{7, 0}, {8, 1}}, script(0.001f, keepOrder(2)), 8},
        // Position 0 swaps with 1, then position 1 (now 7) stays: the list is (8, 7).
        {"shuffled behind, the zero weight is never hit", {{7, 0}, {8, 1}}, script(0, {0.99f, 0.99f}), 8},
        {"r equal to the total hits the last entry", {{1, 2}, {2, 3}, {3, 5}}, script(1, keepOrder(3)), 3},
        {"r on a boundary belongs to the entry it closes", {{1, 2}, {2, 3}, {3, 5}}, script(0.5f, keepOrder(3)), 2},
        {"r on the first boundary", {{1, 2}, {2, 3}, {3, 5}}, script(0.2f, keepOrder(3)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Selector s;
        for (auto [id, w] : c.entries) s.add(id, w);
        Random::setScript(c.draws);
        EXPECT_EQ(s.selectId(), c.expected);
        EXPECT_EQ(Random::scriptRemaining(), 0u);  // r first, then one draw per entry
    }
}

TEST(ProbabilitySelector, WithoutOverlapItEmptiesItselfThenAnswersZero) {
    engine::testing::Harness h;
    Selector s;
    s.add(1, 1);
    s.add(2, 1);
    s.add(3, 2);
    std::set<int> seen;
    // Three picks can fill the set with three ids only if each hit removes its entry.
    for (int i = 0; i < 3; ++i) seen.insert(s.selectId(false));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(s.selectId(false), 0);
    EXPECT_EQ(s.selectId(true), 0);

    // Only the hit entry leaves: a duplicate id with another weight stays.
    s.add(5, 1);
    s.add(5, 3);
    Random::setScript(script(0, keepOrder(2)));
    EXPECT_EQ(s.selectId(false), 5);  // hits (5, 1)
    Random::setScript(script(0, keepOrder(1)));
    EXPECT_EQ(s.selectId(false), 5);  // (5, 3) was still there
    EXPECT_EQ(s.selectId(false), 0);

    s.add(4, 1);
    s.clear();
    EXPECT_EQ(s.selectId(), 0);
}

TEST(ProbabilitySelector, WithOverlapKeepsEntriesAndFollowsTheWeights) {
    engine::testing::Harness h(777);
    Selector s;
    s.add(10, 1);
    s.add(20, 3);
    s.add(30, 0);
    std::map<int, int> counts;
    const int n = 8000;
    for (int i = 0; i < n; ++i) ++counts[s.selectId()];
    // A zero weight is hit by r exactly 0 at the front of the list, which random draws practically
    // do not produce.
    EXPECT_EQ(counts[30], 0);
    EXPECT_EQ(counts[10] + counts[20], n);
    // The expected share is 3 / 4; its standard deviation over 8000 draws is about 0.005, so 0.03
    // leaves wide room.
    EXPECT_NEAR(counts[20] / double(n), 0.75, 0.03);
}

TEST(ProbabilityHelper, IsInAndMinMaxDrawFromTheEngineGenerator) {
    engine::testing::Harness h;
    Random::setScript({0.3f, 0.3f, 1.f, 0.f});
    EXPECT_TRUE(TLib::ProbabilityHelper::isIn(0.3f));  // p equal to the draw
    // The draw is 0.3 again, now above p.
    EXPECT_FALSE(TLib::ProbabilityHelper::isIn(0.29f));
    EXPECT_TRUE(TLib::ProbabilityHelper::isIn(1.f));
    EXPECT_TRUE(TLib::ProbabilityHelper::isIn(0.f));

    TLib::MinMax mm{2, 4};
    Random::setScript({0.f, 1.f, 0.25f});
    EXPECT_EQ(mm.value(), 2.f);
    EXPECT_EQ(mm.value(), 4.f);
    // 2 + 0.25 * (4 - 2).
    EXPECT_EQ(mm.value(), 2.5f);
}
