// The item counts: acquiring within the maximum, using down to zero, the cost
// and room checks, what each change saves, and the gold property.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/data/db/UserItemDB.h"

#include "engine/json/Schema.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Fixture TotalItem rows: gold 1 (max 99999999, default 500), wood 1001
// (max 999, default 0), sinker 3021 (max 99, default 0).
constexpr int kGold = 1;
constexpr int kWood = 1001;
constexpr int kSinker = 3021;
constexpr int kGoldMax = 99999999;

// Builds the save text by hand, keyed by item id: gold 500 gives
// {"items":{"1":{"itemId":1,"count":500}}}. The pairs are written as given, so an id listed twice
// would give a duplicate key.
std::string itemsFile(const std::vector<std::pair<int, int>>& items) {
    std::string json = R"({"items":{)";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) json += ",";
        json += "\"" + std::to_string(items[i].first) + R"(":{"itemId":)" + std::to_string(items[i].first) +
                R"(,"count":)" + std::to_string(items[i].second) + "}";
    }
    return json + "}}";
}

// Returns nullopt when there is no file, no items object or no entry for the item, which keeps
// "was not saved" apart from "was saved as 0".
std::optional<int> savedCount(const Json& file, int itemId) {
    if (!file.is_object() || !file.contains("items")) return std::nullopt;
    const auto& items = file["items"];
    const std::string key = std::to_string(itemId);
    if (!items.contains(key)) return std::nullopt;
    return items[key]["count"].get<int>();
}

// Gives the labels in the order they were set, or an empty list if the property was never set. The
// map is copied into a local first, so the iterator stays valid until the return.
std::vector<std::string> goldLabels(const GameTaps& taps) {
    const auto props = taps.userProperties();
    auto it = props.find("User_Gold");
    return it == props.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace

class UserItemDBTest : public DatabaseTest {
protected:
    // Starts from a file holding exactly these counts.
    UserItemDB* startWith(const std::vector<std::pair<int, int>>& items) {
        // The file must be in place before the load. Gold left out of the list would come back
        // with its default of 500, so tests that need another amount have to name it.
        writeSave("Item", itemsFile(items));
        loadFresh();
        return db<UserItemDB>(eDB::Item);
    }
};

TEST_F(UserItemDBTest, ANewGameHoldsTheItemsWithADefaultCount) {
    auto* items = db<UserItemDB>(eDB::Item);
    EXPECT_EQ(items->getCount(kGold), 500);
    EXPECT_EQ(items->items().count(kWood), 0u);  // default 0: not created
    EXPECT_EQ(items->getCount(kWood), 0);
    EXPECT_EQ(savedJson("Item"), Json());  // creating writes nothing
}

// Wood at 990 plus 50 stops at 999, and 10 minus 25 stops at 0. A sum past INT_MAX fills the item
// if there is room, but changes and saves nothing if it is already full. An ordinary sum over the
// maximum is different: 999 plus 1 leaves the count alone and still saves.
TEST_F(UserItemDBTest, AcquireKeepsTheCountWithinZeroAndTheMaximum) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> start;
        int itemId;
        int count;
        int expected;
        // Also decides whether a counter run is expected, since the two go together.
        bool saves;
        std::vector<std::string> goldLabels;  // "User_Gold" values set
    };
    const std::vector<Case> cases = {
        {"new item is created and added", {{kGold, 500}}, kWood, 5, 5, true, {}},
        {"gold added", {{kGold, 500}}, kGold, 100, 600, true, {"0 ~ 1000"}},
        {"short of the maximum: stops at it", {{kGold, 500}, {kWood, 990}}, kWood, 50, 999, true, {}},
        {"at the maximum: stays, still saved", {{kGold, 500}, {kWood, 999}}, kWood, 1, 999, true, {}},
        {"negative count lowers, never below 0", {{kGold, 500}, {kWood, 10}}, kWood, -25, 0, true, {}},
        // 500 + INT_MAX wraps in 32 bits; added in 64 bits it passes the limit and fills the item.
        {"sum past the 32-bit limit fills to the maximum",
         {{kGold, 500}},
         kGold,
         INT_MAX,
         kGoldMax,
         true,
         {"200001 ~"}},
        {"sum past the limit when already full: nothing", {{kGold, kGoldMax}}, kGold, INT_MAX, kGoldMax, false, {}},
        {"gold unchanged: no gold property", {{kGold, 500}}, kGold, 0, 500, true, {}},
        {"another item never sets the gold property", {{kGold, 700}, {kWood, 1}}, kWood, 2, 3, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* items = startWith(c.start);
        // Taken before the change because the counter must start from the old count; it is 0 for
        // an item not held yet.
        const int before = items->getCount(c.itemId);
        // Removes the file that startWith() wrote; otherwise its old count would pass for a save
        // made by acquire().
        removeSave("Item");
        items->acquire(c.itemId, c.count);

        EXPECT_EQ(items->getCount(c.itemId), c.expected);
        EXPECT_EQ(savedCount(savedJson("Item"), c.itemId), c.saves ? std::optional<int>(c.expected) : std::nullopt);
        EXPECT_EQ(goldLabels(taps), c.goldLabels);
        EXPECT_TRUE(taps.badges.values().empty());  // counts re-evaluate no badge here
        const auto& runs = taps.counterRuns;
        // The run is expected even when the count does not move: wood at its maximum counts from
        // 999 to 999.
        if (c.saves) {
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].group, "ItemTextCounterListener");
            EXPECT_EQ(runs[0].start, before);
            EXPECT_EQ(runs[0].end, c.expected);
            ASSERT_EQ(runs[0].args.size(), 1u);
            // The run carries the item id as its only argument, which ties it to the item that
            // changed.
            EXPECT_EQ(*TLib::getArg<int>(runs[0].args, 0), c.itemId);
        } else {
            EXPECT_TRUE(runs.empty());
        }
    }
}

// An id without a table row adds no entry and writes no file; the log line is the only trace of
// the call.
TEST_F(UserItemDBTest, AcquireOfAnItemTheTableDoesNotHaveIsRefused) {
    auto* items = db<UserItemDB>(eDB::Item);
    engine::testing::LogCapture log;
    items->acquire(4242, 3);
    EXPECT_EQ(items->items().count(4242), 0u);
    EXPECT_EQ(savedJson("Item"), Json());
    EXPECT_TRUE(log.contains("item 4242"));
}

// Using 50 of 10 wood is not refused but leaves 0, so a caller that must not overspend has to ask
// isEnough() first.
TEST_F(UserItemDBTest, UseTakesCountsAwayDownToZero) {
    struct Case {
        const char* name;
        int itemId;
        int count;
        int expected;
        bool saves;
        std::vector<std::string> goldLabels;
    };
    const std::vector<Case> cases = {
        {"part of the stock", kWood, 4, 6, true, {}},
        {"more than held leaves 0", kWood, 50, 0, true, {}},
        {"gold used", kGold, 200, 300, true, {"0 ~ 1000"}},
        {"an item never held changes nothing", kSinker, 1, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* items = startWith({{kGold, 500}, {kWood, 10}});
        removeSave("Item");
        items->use(c.itemId, c.count);
        EXPECT_EQ(items->getCount(c.itemId), c.expected);
        EXPECT_EQ(savedCount(savedJson("Item"), c.itemId), c.saves ? std::optional<int>(c.expected) : std::nullopt);
        EXPECT_EQ(goldLabels(taps), c.goldLabels);
        EXPECT_EQ(taps.counterRuns.size(), c.saves ? 1u : 0u);
        // Using an item that was never held must not leave an entry with count 0 behind.
        EXPECT_EQ(items->items().count(kSinker), 0u);
    }
}

// Wood goes 10 to 15 and gold 500 to 550 in the first call; then gold drops to 450 and wood, short
// by 5, to 0. The second list names the items in the other order, so the runs show that the pairs
// are taken as listed.
TEST_F(UserItemDBTest, ListOperationsWorkThroughThePairsInOrder) {
    auto* items = startWith({{kGold, 500}, {kWood, 10}});
    items->acquire({kWood, kGold}, {5, 50});
    items->use({kGold, kWood}, {100, 20});
    EXPECT_EQ(items->getCount(kWood), 0);
    EXPECT_EQ(items->getCount(kGold), 450);
    std::vector<std::pair<int64_t, int64_t>> runs;
    for (const auto& r : taps.counterRuns) runs.emplace_back(r.start, r.end);
    EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{10, 15}, {500, 550}, {550, 450}, {15, 0}}));
    EXPECT_EQ(savedCount(savedJson("Item"), kGold), 450);
    EXPECT_EQ(savedCount(savedJson("Item"), kWood), 0);
}

// Wood keeps 5000 although its maximum is 999, where acquire() would have stopped. Each call still
// saves and starts one counter run, but even a change of gold sets no property.
TEST_F(UserItemDBTest, SetCountStoresTheCountUnclampedWithoutTheGoldProperty) {
    auto* items = db<UserItemDB>(eDB::Item);
    items->setCount(kWood, 5000);
    items->setCount(kGold, 7);
    EXPECT_EQ(items->getCount(kWood), 5000);
    EXPECT_EQ(savedCount(savedJson("Item"), kWood), 5000);
    EXPECT_EQ(savedCount(savedJson("Item"), kGold), 7);
    EXPECT_EQ(taps.counterRuns.size(), 2u);
    EXPECT_TRUE(goldLabels(taps).empty());
}

TEST_F(UserItemDBTest, EnoughChecksNameEveryItemInTheOrderAsked) {
    auto* items = startWith({{kGold, 500}, {kWood, 5}});
    // Clears the file that startWith() wrote, so the last check can show that none of the
    // questions saved anything.
    removeSave("Item");
    EXPECT_TRUE(items->isEnough(kGold, 500));
    EXPECT_FALSE(items->isEnough(kGold, 501));
    EXPECT_FALSE(items->isEnough(kSinker, 1));
    // An item never held counts as 0, which is enough when 0 is asked for.
    EXPECT_TRUE(items->isEnough(kSinker, 0));

    // One short item makes the whole result false. Of 8 wood asked only 5 are held, so its diff is
    // the missing 3, while gold with 500 against 100 has a diff of 0.
    const ItemResults shortOne = items->isEnoughResults({kGold, kWood}, {100, 8});
    EXPECT_FALSE(shortOne.result);
    ASSERT_EQ(shortOne.results.size(), 2u);
    EXPECT_EQ(shortOne.results[0].first, kGold);  // the windows name the first short item
    EXPECT_EQ(shortOne.results[1].first, kWood);
    EXPECT_TRUE(shortOne.find(kGold)->result);
    EXPECT_EQ(shortOne.find(kGold)->diff, 0);
    EXPECT_FALSE(shortOne.find(kWood)->result);
    EXPECT_EQ(shortOne.find(kWood)->diff, 3);
    EXPECT_EQ(shortOne.find(kWood)->type, eItemType::Currency);

    // Exactly the held amounts are enough, for each item in the list.
    const ItemResults enough = items->isEnoughResults({kWood, kGold}, {5, 500});
    EXPECT_TRUE(enough.result);
    EXPECT_EQ(items->isEnoughResult(kSinker, 4).diff, 4);  // never held: all missing
    EXPECT_EQ(savedJson("Item"), Json());  // checks save nothing
}

// For a count of 1 or more, full means that held plus count would pass the maximum: 998 + 1 makes
// 999 and still fits, 998 + 2 does not. The sum has to be made in 64 bits, or 998 + INT_MAX would
// wrap and look like room.
TEST_F(UserItemDBTest, FullChecksCompareWithTheMaximum) {
    struct Case {
        int woodHeld;  // -1: never held
        int64_t count;
        bool full;
    };
    const std::vector<Case> cases = {
        {-1, 0, false},  {-1, 5, false},  // an item never held is never full
        {999, 0, true},  {998, 0, false},  // count below 1: exactly at the maximum
        {998, 1, false}, {998, 2, true},  {5, -3, false}, {998, INT_MAX, true},  // would pass the 32-bit limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.woodHeld) + " + " + std::to_string(c.count));
        // A negative woodHeld leaves wood out of the file altogether, which is not the same as
        // holding 0.
        auto* items = c.woodHeld < 0 ? startWith({{kGold, 500}}) : startWith({{kGold, 500}, {kWood, c.woodHeld}});
        EXPECT_EQ(items->isFull(kWood, c.count), c.full);
    }
    auto* items = startWith({{kGold, 500}, {kWood, 990}});
    // Here diff is the room left, not what is missing as in the enough checks. It is 999 - 990 = 9
    // whatever count is asked, and 0 once the answer is full, as with 990 + 10.
    EXPECT_FALSE(items->isFullResult(kWood, 5).result);
    EXPECT_EQ(items->isFullResult(kWood, 5).diff, 9);  // room left
    EXPECT_EQ(items->isFullResult(kWood, 10).diff, 0);
    const ItemResults both = items->isFullResults({kWood, kGold}, {10, 1});
    EXPECT_FALSE(both.result);  // true only when every item is full
    EXPECT_TRUE(both.find(kWood)->result);
    EXPECT_FALSE(both.find(kGold)->result);
    EXPECT_EQ(both.find(kGold)->diff, kGoldMax - 500);
}

// Only a missing entry gets the table's default, so gold stored as 0 stays 0 and a player who
// spent everything is not refilled. When key and itemId disagree, the key wins: the record under
// "1001" with itemId 5 loads as wood.
TEST_F(UserItemDBTest, LoadCompletesFromTheTableAndDropsItemsItNoLongerHas) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::pair<int, int>> expected;  // the whole map after the load
    };
    const std::vector<Case> cases = {
        {"gold missing gets its default", itemsFile({{kWood, 7}}), {{kGold, 500}, {kWood, 7}}},
        {"gold at 0 keeps 0", itemsFile({{kGold, 0}}), {{kGold, 0}}},
        {"an item the table dropped goes", itemsFile({{kGold, 3}, {4242, 9}}), {{kGold, 3}}},
        {"the record takes its key as its id",
         R"({"items":{"1001":{"itemId":5,"count":4}}})",
         {{kGold, 500}, {kWood, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave("Item", c.file);
        // The capture has to exist before the load, because the message about a dropped item is
        // logged during it.
        engine::testing::LogCapture log;
        loadFresh();
        auto* items = db<UserItemDB>(eDB::Item);
        // Collected in the map's own order, which the expected lists follow: gold 1 before wood
        // 1001.
        std::vector<std::pair<int, int>> held;
        for (const auto& [id, item] : items->items()) {
            EXPECT_EQ(item.itemId, id);
            held.emplace_back(id, item.count);
        }
        EXPECT_EQ(held, c.expected);
        // Checks both ways: the message must appear for the file that names 4242 and stay away for
        // the others.
        EXPECT_EQ(log.contains("item 4242 is not in the TotalItem table"), c.file.find("4242") != std::string::npos);
    }
}
