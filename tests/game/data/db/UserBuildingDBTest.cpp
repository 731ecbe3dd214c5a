// The house, farm and marina over the fixture tables: House and Farm rows
// 1 -> 2 -> 3 (last); Marina 1 -> 2 -> 3, whose nextId 9 names no row. The
// Common default rows (20, 21, 22) are added for these tests.
#include <functional>
#include <optional>

#include "game/data/db/UserFarmDB.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/tables/CommonTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Runs the house, farm and marina databases from a new game through their upgrades to a load, with
// the starting rows chosen by each test. SetUp adds Common rows 20 to 22 and takes a patch on
// each; setDefaults writes through those patches. It has to come before freshManager or loadFresh,
// since the defaults are taken up there. The accessors look the database up at each call, so none
// holds a pointer from a former manager.
class UserBuildingDBTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the rows would be added to a fixture that is not ready.
        if (HasFatalFailure()) return;
        addRowsOnce<CommonTable>(eTable::Common, 20,
                                 R"([{"id":20,"value":"0"},{"id":21,"value":"0"},{"id":22,"value":"0"}])");
        for (int i = 0; i < 3; ++i) m_defaults[i].emplace(eTable::Common, 20 + i);
    }
    // The Common default row ids of house, farm and marina.
    void setDefaults(int house, int farm, int marina) {
        const int ids[] = {house, farm, marina};
        // The row keeps its value as text, so it is initialized again after each change.
        // setDefaults(2, 0, 1) puts "2" in row 20, "0" in 21 and "1" in 22.
        for (int i = 0; i < 3; ++i) {
            (*m_defaults[i])->value = std::to_string(ids[i]);
            (*m_defaults[i])->initialize();
        }
    }
    UserHouseDB* house() { return db<UserHouseDB>(eDB::House); }
    UserFarmDB* farm() { return db<UserFarmDB>(eDB::Farm); }
    UserMarinaDB* marina() { return db<UserMarinaDB>(eDB::Marina); }

    // Optional because a patch names a row, and the rows are added in SetUp, after the fixture is
    // constructed. The order is house, farm, marina.
    std::optional<RowPatch<CommonRow>> m_defaults[3];
};

// Lets one loop drive three separate database classes. The name also forms the save name, the
// event name and the log text, so it must match all of them.
struct Building {
    const char* name;
    std::function<int()> tableId;
    std::function<int()> level;
    std::function<void()> upgrade;
    std::function<bool()> isMax;
};

}  // namespace

TEST_F(UserBuildingDBTest, ANewGameStandsOnTheCommonDefaultRows) {
    setDefaults(2, 0, 1);
    m = savetest::freshManager<UserDatabaseManager>();
    EXPECT_EQ(house()->tableId(), 2);
    EXPECT_EQ(house()->level(), 2);
    EXPECT_EQ(farm()->tableId(), 0);
    EXPECT_EQ(farm()->level(), 0);  // not built
    // Row 0 is not the end of the chain: the first upgrade still has to build.
    EXPECT_FALSE(farm()->isMaxUpgrade());
    EXPECT_EQ(marina()->tableId(), 1);
}

TEST_F(UserBuildingDBTest, UpgradeBuildsAtRowOneThenFollowsTheChain) {
    setDefaults(0, 0, 0);
    m = savetest::freshManager<UserDatabaseManager>();
    const std::vector<Building> buildings = {
        {"House", [&] { return house()->tableId(); }, [&] { return house()->level(); }, [&] { house()->upgrade(); },
         [&] { return house()->isMaxUpgrade(); }},
        {"Farm", [&] { return farm()->tableId(); }, [&] { return farm()->level(); }, [&] { farm()->upgrade(); },
         [&] { return farm()->isMaxUpgrade(); }},
        {"Marina", [&] { return marina()->tableId(); }, [&] { return marina()->level(); }, [&] { marina()->upgrade(); },
         [&] { return marina()->isMaxUpgrade(); }},
    };
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.name);
        const std::string event = std::string("EventBuild") + b.name + "_Id_";
        // step is the expected row id and level alike, as the two agree in the fixture rows. The
        // second farm upgrade gives row 2, level 2 and the event EventBuildFarm_Id_2.
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            engine::testing::LogCapture log;
            clearRecords();
            // With the old file gone, the tableId read below must come from this upgrade.
            removeSave(b.name);
            EXPECT_FALSE(b.isMax());
            b.upgrade();
            EXPECT_EQ(b.tableId(), step);
            EXPECT_EQ(b.level(), step);
            EXPECT_EQ(savedJson(b.name)["tableId"], step);
            ASSERT_EQ(taps.events.size(), 1u);
            EXPECT_EQ(taps.events[0].name, event + std::to_string(step));
            EXPECT_EQ(taps.events[0].parameterName, "");
            const std::string trace = std::string(step == 1 ? "Build" : "Upgrade") + " Complete [" + b.name + "]";
            EXPECT_TRUE(log.contains(trace)) << trace;
        }
        // The last row (nextId 0, or for the marina a nextId naming no row).
        EXPECT_TRUE(b.isMax());
        clearRecords();
        removeSave(b.name);
        b.upgrade();
        EXPECT_EQ(b.tableId(), 3);
        EXPECT_FALSE(hasSave(b.name));
        EXPECT_TRUE(taps.events.empty());
    }
}

TEST_F(UserBuildingDBTest, SurviveASaveAndALoadAndRefuseARowTheTableLacks) {
    // House 2 after the restart comes from the file, since the default would give 1. The marina,
    // not upgraded, stays at 0.
    setDefaults(1, 0, 0);
    m = savetest::freshManager<UserDatabaseManager>();
    house()->upgrade();
    farm()->upgrade();
    restart();
    EXPECT_EQ(house()->tableId(), 2);
    EXPECT_EQ(farm()->tableId(), 1);
    EXPECT_EQ(marina()->tableId(), 0);

    // The saved level 3 does not help an unknown row: the house returns to its default row 1, not
    // to the row of that level.
    writeSave("House", R"({"tableId":7,"level":3})");
    writeSave("Marina", R"({"tableId":12})");
    setDefaults(1, 0, 40);  // a default naming no row either: not built
    engine::testing::LogCapture log;
    loadFresh();
    EXPECT_EQ(house()->tableId(), 1);
    EXPECT_EQ(marina()->tableId(), 0);
    EXPECT_TRUE(log.contains("house row 7 is not in the tables, back to 1"));
    EXPECT_TRUE(log.contains("marina row 12 is not in the tables, back to 0"));
}
