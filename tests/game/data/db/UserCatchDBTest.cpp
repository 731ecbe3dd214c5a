// The hold, the catalogue and the chests found at sea: their operations, what
// each saves and sends, and what a load keeps of a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/FlowTaps.h"
#include "game/data/db/UserCarryDB.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserChestDB.h"
#include "tests/support/GameFixture.h"
#include "game/data/save/SaveFile.h"

using namespace gametest;

namespace {

// Puts the hold, the catalogue and the chests through their operations and compares what each
// keeps in memory with its save and with the messages, badges, events and log lines it leaves. To
// show that a call saved nothing, a test removes the file first and then expects savedJson to give
// a null Json. Load tests write a file by hand, call loadFresh and fetch the database again. The
// chest limit above the pool is tested in a child process, which needs its own table.
std::vector<int> fishIdsOf(const UserCarryDB& carry) {
    std::vector<int> ids;
    for (const auto& c : carry.carries()) ids.push_back(c->fishId);
    return ids;
}

// Keeps the file's order and repeats, so a comparison with fishIdsOf's result shows whether file
// and memory agree entry by entry.
std::vector<int> savedHold(const Json& file) {
    std::vector<int> ids;
    for (const auto& c : file["carries"]) ids.push_back(c["fishId"].get<int>());
    return ids;
}

// Comparing the whole list checks the number and order of events as well as their names.
std::vector<std::string> eventNames(const GameTaps& taps) {
    std::vector<std::string> names;
    for (const auto& e : taps.events) names.push_back(e.name);
    return names;
}

// Builds a chest save of n entries. The first alone takes firstTableId, so chestsFile(3, 4242)
// gives one unknown chest followed by two of row 1. The reward counts run 100, 101, 102, which
// tells the entries apart.
std::string chestsFile(int n, int firstTableId = 1) {
    std::string json = R"({"chestDatas":[)";
    for (int i = 0; i < n; ++i) {
        if (i) json += ",";
        json += R"({"tableId":)" + std::to_string(i == 0 ? firstTableId : 1) + R"(,"itemId":1,"rewardCount":)" +
                std::to_string(100 + i) + R"(,"isOpened":false})";
    }
    return json + "]}";
}

}  // namespace

// ---- the hold ---------------------------------------------------------------

class UserCarryDBTest : public DatabaseTest {};

TEST_F(UserCarryDBTest, AddFishAppendsARecordRefreshesTheWindowAndSaves) {
    struct Case {
        int fishId;
        bool added;
    };
    // Fixture Fish rows 1 to 9; a record must name one, so 0 is refused too.
    for (const auto& c : std::vector<Case>{{1, true}, {9, true}, {-1, false}, {0, false}, {4242, false}}) {
        SCOPED_TRACE(c.fishId);
        // The file goes before the new manager is made, so that each case begins with an empty
        // hold and the count is 1 or 0.
        removeSave("Carry");
        newManager();
        auto* carry = db<UserCarryDB>(eDB::Carry);
        carry->addFish(c.fishId);
        EXPECT_EQ(carry->count(), c.added ? 1 : 0);
        EXPECT_EQ(sentNames(), c.added ? std::vector<std::string>{"MsgUIRefreshCarry"} : std::vector<std::string>{});
        EXPECT_TRUE(taps.badges.values().empty());
        if (c.added) EXPECT_EQ(savedHold(savedJson("Carry")), std::vector<int>{c.fishId});
        else EXPECT_EQ(savedJson("Carry"), Json());
    }
}

TEST_F(UserCarryDBTest, RecordsAreFoundByIdentityNotByFish) {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    carry->addFish(1);
    carry->addFish(2);
    carry->addFish(1);
    ASSERT_EQ(carry->count(), 3);
    EXPECT_EQ(carry->getAllPrice(), 10 + 20 + 10);

    // These are copies of the shared pointers, so the first record can still be asked about after
    // the hold has let it go.
    const auto first = carry->carries()[0];
    const auto last = carry->carries()[2];
    carry->removeFish(first);
    EXPECT_EQ(fishIdsOf(*carry), (std::vector<int>{2, 1}));
    EXPECT_EQ(savedHold(savedJson("Carry")), (std::vector<int>{2, 1}));
    // Both records are of fish 1, so a lookup by fish would still find the first one. A record not
    // held has price 0.
    EXPECT_FALSE(carry->contain(first));
    EXPECT_TRUE(carry->contain(last));
    EXPECT_EQ(carry->getPrice(first), 0);
    EXPECT_EQ(carry->getPrice(last), 10);
    EXPECT_EQ(carry->getAllPrice(), 30);

    // Removing a record no longer held, or an equal copy, does nothing.
    removeSave("Carry");
    carry->removeFish(first);
    // The copy has the same fish as a held record but another address, and the address is what
    // counts.
    carry->removeFish(std::make_shared<UserCarryDB::CarryItem>(*last));
    EXPECT_EQ(carry->count(), 2);
    EXPECT_EQ(savedJson("Carry"), Json());

    carry->removeAllFish();
    EXPECT_EQ(carry->count(), 0);
    EXPECT_EQ(carry->getAllPrice(), 0);
    // An emptied hold is saved as an empty list, which differs from the null Json of a file that
    // was not written.
    EXPECT_EQ(savedJson("Carry")["carries"], Json::array());
}

TEST_F(UserCarryDBTest, LoadKeepsTheOrderAndDropsFishTheTableNoLongerHas) {
    // The two 3s are separate records and both stay, unlike repeats in the catalogue. With 4242
    // and 0 gone, the order is 3, 3, 8.
    writeSave("Carry", R"({"carries":[{"fishId":3},{"fishId":4242},{"fishId":3},{"fishId":0},{"fishId":8}]})");
    engine::testing::LogCapture log;
    loadFresh();
    auto* carry = db<UserCarryDB>(eDB::Carry);
    EXPECT_EQ(fishIdsOf(*carry), (std::vector<int>{3, 3, 8}));
    EXPECT_TRUE(log.contains("fish 4242 is not in the Fish table"));
    EXPECT_TRUE(log.contains("fish 0 is not in the Fish table"));
    EXPECT_EQ(carry->getAllPrice(), 30 + 30 + 80);
}

// ---- the catalogue ----------------------------------------------------------

class UserCatalogDBTest : public DatabaseTest {};

TEST_F(UserCatalogDBTest, AFirstCatchIsListedCountedLoggedAndSaved) {
    auto* catalog = db<UserCatalogDB>(eDB::Catalog);
    // Fixture: rows 1, 2, 7 and 8 are active fish of type Fish.
    EXPECT_EQ(catalog->maxFishCount(), 4);
    EXPECT_EQ(catalog->fishCount(), 0);

    struct Case {
        int fishId;
        int fishCount;  // after the catch
    };
    // 3 is inactive, 4 a decoration, 6 of no type: listed but not counted.
    const std::vector<Case> cases = {{1, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 2}};
    // The catalogue is not reset between cases: the list grows by one id each time, and every save
    // must hold all the ids so far in the order of the catches.
    std::vector<int> expectedIds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fishId);
        clearRecords();
        catalog->addFish(c.fishId);
        expectedIds.push_back(c.fishId);
        EXPECT_TRUE(catalog->containFish(c.fishId));
        EXPECT_EQ(catalog->fishCount(), c.fishCount);
        EXPECT_EQ(eventNames(taps), std::vector<std::string>{"EventCatalogFish_Id_" + std::to_string(c.fishId)});
        EXPECT_EQ(taps.badges.values(), std::vector<eMarkerType>{eMarkerType::QuestAll});
        EXPECT_EQ(savedJson("Catalog")["fishIds"].get<std::vector<int>>(), expectedIds);
    }
    EXPECT_EQ(catalog->fishIds(), expectedIds);
}

TEST_F(UserCatalogDBTest, AListedOrUnknownFishChangesNothing) {
    auto* catalog = db<UserCatalogDB>(eDB::Catalog);
    catalog->addFish(2);
    // Cleared after the first catch of fish 2, so that whatever is found below would come from the
    // three refused calls.
    clearRecords();
    removeSave("Catalog");
    engine::testing::LogCapture log;
    // 2 is listed already; 0 and 4242 have no row.
    for (int id : {2, 0, 4242}) catalog->addFish(id);
    EXPECT_EQ(catalog->fishIds(), std::vector<int>{2});
    EXPECT_TRUE(taps.events.empty());
    EXPECT_TRUE(taps.badges.values().empty());
    EXPECT_EQ(savedJson("Catalog"), Json());
    EXPECT_FALSE(catalog->containFish(4242));
    EXPECT_TRUE(log.contains("fish 4242"));
}

TEST_F(UserCatalogDBTest, LoadRecountsAndDropsRepeatedAndUnknownIds) {
    writeSave("Catalog", R"({"fishIds":[7,4242,7,5,2]})");
    engine::testing::LogCapture log;
    loadFresh();
    auto* catalog = db<UserCatalogDB>(eDB::Catalog);
    // The first 7 keeps its place and the second is dropped. The count is made anew from the kept
    // ids: 7 and 2 count, which gives 2.
    EXPECT_EQ(catalog->fishIds(), (std::vector<int>{7, 5, 2}));
    EXPECT_EQ(catalog->fishCount(), 2);  // 5 is an inactive decoration
    EXPECT_EQ(catalog->maxFishCount(), 4);
    EXPECT_TRUE(log.contains("fish 4242"));
}

// ---- the chests -------------------------------------------------------------

class UserChestDBTest : public DatabaseTest {};

TEST_F(UserChestDBTest, ChestsTakeUidsFromTheFirstInFirstOutPool) {
    auto* chests = db<UserChestDB>(eDB::Chest);
    ASSERT_EQ(chests->maxChest(), 12);  // fixture Common MaxChest
    engine::testing::LogCapture log;

    // The reward count is set to the expected uid, from 1 to 12.
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(chests->acquireChest(1, 1, i), i);
    EXPECT_TRUE(log.contains("Create Chest UID1"));
    EXPECT_TRUE(log.contains("Create Chest UID12"));
    EXPECT_EQ(savedJson("Chest")["chestDatas"].size(), 12u);
    EXPECT_TRUE(taps.badges.values().empty());
    EXPECT_TRUE(sentNames().empty());

    // Full: refused without a save.
    removeSave("Chest");
    // Row 1001 and item 3021 are accepted further down, so the full hold of 12 is the one reason
    // for this refusal.
    EXPECT_EQ(chests->acquireChest(1001, 3021, 2), std::nullopt);
    EXPECT_EQ(savedJson("Chest"), Json());

    // A removed uid goes to the back of the pool: the next chest gets 13.
    EXPECT_TRUE(chests->removeChest(1));
    EXPECT_TRUE(log.contains("Remove Chest UID1"));
    EXPECT_EQ(savedJson("Chest")["chestDatas"].size(), 11u);
    EXPECT_EQ(chests->acquireChest(1001, 3021, 2), 13);
    EXPECT_EQ(chests->getTableId(13), 1001);
    EXPECT_EQ(chests->getItemId(13), 3021);
    EXPECT_EQ(chests->getChest(13)->rewardCount, 2);
    EXPECT_EQ(chests->getChest(1), nullptr);
    EXPECT_EQ(chests->getEnumerator().back().first, 13);
    const Json last = savedJson("Chest")["chestDatas"].back();
    // The entry has four fields and no uid. Uids are handed out anew at each load, so they must
    // not be kept across one.
    EXPECT_EQ(last, (Json{{"tableId", 1001}, {"itemId", 3021}, {"rewardCount", 2}, {"isOpened", false}}));
}

TEST_F(UserChestDBTest, UidsNoChestHoldsAreRefused) {
    auto* chests = db<UserChestDB>(eDB::Chest);
    ASSERT_EQ(chests->acquireChest(1, 1, 50), 1);
    removeSave("Chest");
    {
        engine::testing::LogCapture log;
        // Uid 0 stops at the assertion, before the removal is logged. Uid 7 below passes it and is
        // logged, yet returns false because no chest holds it. Separate captures keep the two logs
        // apart.
        EXPECT_FALSE(chests->removeChest(0));
        EXPECT_TRUE(log.contains("Assertion failed:"));
        EXPECT_FALSE(log.contains("Remove Chest UID"));
    }
    {
        engine::testing::LogCapture log;
        EXPECT_FALSE(chests->removeChest(7));
        EXPECT_TRUE(log.contains("Remove Chest UID7"));
    }
    // Setting an unheld uid creates nothing, and the getters answer false or 0 for it.
    chests->setOpened(7, true);
    EXPECT_FALSE(chests->isOpened(7));
    EXPECT_EQ(chests->getItemId(7), 0);
    EXPECT_EQ(chests->getTableId(7), 0);
    EXPECT_EQ(savedJson("Chest"), Json());

    engine::testing::LogCapture log;
    // The chest row and the reward item are checked separately; either one unknown refuses the
    // chest, and the list stays at one.
    EXPECT_EQ(chests->acquireChest(4242, 1, 1), std::nullopt);  // no such chest
    EXPECT_EQ(chests->acquireChest(1, 4242, 1), std::nullopt);  // no such reward item
    EXPECT_EQ(chests->getEnumerator().size(), 1u);
    EXPECT_EQ(savedJson("Chest"), Json());
}

TEST_F(UserChestDBTest, OpeningIsSaved) {
    auto* chests = db<UserChestDB>(eDB::Chest);
    // A refusal would turn into 0, a uid no chest holds, and the isOpened check after setOpened
    // would then fail.
    const int uid = chests->acquireChest(1, 1, 50).value_or(0);
    EXPECT_FALSE(chests->isOpened(uid));
    chests->setOpened(uid, true);
    EXPECT_TRUE(chests->isOpened(uid));
    EXPECT_EQ(savedJson("Chest")["chestDatas"][0]["isOpened"], true);
}

TEST_F(UserChestDBTest, LoadHandsOutUidsInListOrderUpToTheMaximum) {
    // The two counts differ when the file holds more chests than uids may be given: 14 listed, 12
    // with a uid.
    struct Case {
        const char* name;
        std::string file;
        size_t chests;  // in chestDatas after the load
        size_t withUid;
    };
    const std::vector<Case> cases = {
        {"two chests", chestsFile(2), 2, 2},
        // Beyond MaxChest the chests stay in the file but get no uid.
        {"more than the maximum", chestsFile(14), 14, 12},
        {"a chest the table dropped goes", chestsFile(3, 4242), 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave("Chest", c.file);
        loadFresh();
        auto* chests = db<UserChestDB>(eDB::Chest);
        ASSERT_EQ(chests->chestDatas().size(), c.chests);
        ASSERT_EQ(chests->getEnumerator().size(), c.withUid);
        // Uid 1 belongs to the first chest kept, uid 2 to the second. In the last case the dropped
        // first entry uses up no uid. The pointers are compared, so both lists must share the same
        // chest objects.
        for (size_t i = 0; i < c.withUid; ++i) {
            EXPECT_EQ(chests->getEnumerator()[i].first, static_cast<int>(i) + 1);
            EXPECT_EQ(chests->getEnumerator()[i].second, chests->chestDatas()[i]);
        }
        // Saving after the load writes the chests without a uid too: 14 go back to the file, not
        // 12.
        m->save("Chest");
        EXPECT_EQ(savedJson("Chest")["chestDatas"].size(), c.chests);
    }
}

// A MaxChest above the pool's 20 uids is capped at 20. The Common table is
// read once per run, so this runs in a child process with its own table.
TEST(UserChestDBMaxChest, AMaximumAboveTheUidPoolIsCappedAt20) {
    // In this style the child runs the test program afresh, so it reads its own Common table. A
    // plain fork would inherit the one already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, so all the checks are gathered in ok. The inner
    // block ends before std::exit, which does not destroy local objects, so the harness is taken
    // down first.
    EXPECT_EXIT(
        {
            bool ok = false;
            {
                engine::testing::Harness h;
                AESSettings::instance();
                {
                    FixtureTableRoot root;
                    engine::Resources::addText("Table/CommonTable",
                                               R"([{"id": 1, "value": "25"}, {"id": 2, "value": "30"}])");
                    GameTableManager* tables = GameTableManager::instance();
                    if (!tables->isLoaded()) loadAllTables(h, *tables);
                }
                UserDatabaseManager* m = savetest::freshManager<UserDatabaseManager>();
                const std::string file = [] {
                    std::string json = R"({"chestDatas":[)";
                    // 22 lies between the cap of 20 and the 25 asked for: all 22 chests stay
                    // listed, 20 get a uid, and a further chest is refused.
                    for (int i = 0; i < 22; ++i)
                        json +=
                            std::string(i ? "," : "") + R"({"tableId":1,"itemId":1,"rewardCount":5,"isOpened":false})";
                    return json + "]}";
                }();
                engine::platform::Files::writeAtomic(
                    h.dataDir() / "ChestDB.sav",
                    SaveFile::encodeText(file, AESSettings::instance()->db().iv, AESSettings::instance()->db().key),
                    false);
                engine::testing::LogCapture log;
                m->loadAllDB();
                auto* chests = DBHelper::getDB<UserChestDB>(eDB::Chest);
                ok = chests && chests->maxChest() == 20 && chests->chestDatas().size() == 22 &&
                     chests->getEnumerator().size() == 20 && chests->getEnumerator().back().first == 20 &&
                     !chests->acquireChest(1, 1, 1).has_value() && log.contains("MaxChest 25");
            }
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The flag is global, so it is set back for the tests that run after this one.
    GTEST_FLAG_SET(death_test_style, "fast");
}
