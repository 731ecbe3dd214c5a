/*
 * Checks how a count is looked up in parallel lists of ids and counts, and how icon names and
 * types come from the item table. For a missing entry pickCount gives -1 and findCount gives 0;
 * findCount also logs an assertion when the list lengths differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/rules/ItemTableHelper.h"
#include "tests/support/GameFixture.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

TEST(ItemTableHelper, PickCountIsTheCountBesideTheFirstMatch) {
    struct Case {
        int id;
        std::vector<int> ids, counts;
        int expected;
    };
    // In the first case id 5 stands at index 1 and 2, and the earlier one wins, giving 20 and not
    // 30.
    for (const auto& c : std::vector<Case>{
             {5, {3, 5, 5}, {10, 20, 30}, 20},
             {3, {3, 5, 5}, {10, 20, 30}, 10},
             {7, {3, 5}, {10, 20}, -1},
             {7, {}, {}, -1},
             {5, {3, 5}, {10}, -1},  // no count beside the id
         }) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ItemTableHelper::pickCount(c.id, c.ids, c.counts), c.expected);
    }
}

TEST(ItemTableHelper, FindCountAssertsMatchingLengths) {
    Harness h;
    {
        LogCapture log;
        EXPECT_EQ(ItemTableHelper::findCount(5, {3, 5, 5}, {10, 20, 30}), 20);
        EXPECT_FALSE(log.contains("Assertion failed"));
    }
    {
        LogCapture log;
        // The lengths differ, so the assertion is logged, yet id 3 has a count beside it and 10 is
        // still returned.
        EXPECT_EQ(ItemTableHelper::findCount(3, {3, 5}, {10}), 10);
        EXPECT_TRUE(log.contains("Assertion failed:"));
    }
    EXPECT_EQ(ItemTableHelper::findCount(9, {3, 5}, {10, 20}), 0);
    EXPECT_EQ(ItemTableHelper::findCount(5, {3, 5}, {10}), 0);
}

TEST(ItemTableHelper, IconNamesAndTypesFromTheTotalItemTable) {
    Harness h;
    ASSERT_TRUE(gametest::loadTables(h));  // the fixture's, even after a test that ran on the shipped ones

    EXPECT_EQ(ItemTableHelper::getIconName(1001), "icon_wood");
    EXPECT_EQ(ItemTableHelper::idsToIconNames({}), std::vector<std::string>{});
    // Order and duplicates are kept: three ids give three names.
    EXPECT_EQ(ItemTableHelper::idsToIconNames({1, 1001, 1}),
              (std::vector<std::string>{"icon_gold", "icon_wood", "icon_gold"}));
    EXPECT_EQ(ItemTableHelper::getType(3021), eItemType::Equipment);
    EXPECT_EQ(ItemTableHelper::getType(1001), eItemType::Material);

    LogCapture log;
    EXPECT_EQ(ItemTableHelper::getIconName(4242), "");
    EXPECT_TRUE(log.contains("Failed TotalItemTable getRow(), 4242 is not found"));
}
