// The rod, reel and line over the fixture tables: Rod rows 1-4 (levels 1-4,
// powers 10, 20, 35.5, 50; next row's userLevel 2, 4, 6; costs 50, 100, 150
// gold), Reel rows 1-2 (0.0, 0.1) and FishingLine rows 1-2 (8.0, 10.5).
#include <functional>

#include "game/data/db/UserAltarDB.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserStatusDB.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Walks the rod, reel and fishing line databases through a new game, damaged or out-of-range
// saves, upgrades and a restart. Each piece is a row id into its table, and the value it gives is
// taken from that row again after a change or a load. The accessors look the database up on each
// call, so a test can go on using them after loadFresh() or restart(), while a pointer kept in a
// local variable has to be fetched again. Save files and recorded user properties outlast a single
// step, so tests remove or clear them before checking that an action wrote something or stayed
// quiet.
class UserGearDBTest : public DatabaseTest {
protected:
    UserRodDB* rod() { return db<UserRodDB>(eDB::Rod); }
    UserReelDB* reel() { return db<UserReelDB>(eDB::Reel); }
    UserFishingLineDB* line() { return db<UserFishingLineDB>(eDB::FishingLine); }
    UserStatusDB* status() { return db<UserStatusDB>(eDB::Status); }
};

// One gear database seen through the same few questions.
struct Gear {
    const char* name;  // eDB name and file
    eDB key;
    // User property that an upgrade sets; it need not match the database name, as the fishing line
    // uses User_FishLine.
    const char* property;
    std::function<int()> tableId;
    std::function<float()> value;
    std::function<void()> upgrade;
    std::function<bool()> isMax;
};

}  // namespace

TEST_F(UserGearDBTest, ANewGameStartsEveryPieceOnRowOne) {
    EXPECT_EQ(rod()->tableId(), 1);
    EXPECT_FLOAT_EQ(rod()->power(), 10.f);
    EXPECT_EQ(reel()->tableId(), 1);
    EXPECT_FLOAT_EQ(reel()->lengthPercent(), 0.f);
    EXPECT_EQ(line()->tableId(), 1);
    EXPECT_FLOAT_EQ(line()->length(), 8.f);
    // The files are compared as whole objects, so a derived value such as power saved next to
    // tableId would fail the check.
    m->saveAllDB();
    // Only the row id is saved; the derived values are rebuilt at load.
    EXPECT_EQ(savedJson("Rod"), Json::parse(R"({"isInitialized":true,"tableId":1})"));
    EXPECT_EQ(savedJson("FishingLine"), Json::parse(R"({"isInitialized":true,"tableId":1})"));
}

// Ids below 1 load as row 1 and ids past the end as the last row, so a stored 9 becomes row 4 with
// power 50.
TEST_F(UserGearDBTest, LoadClampsTheStoredRowIntoTheTable) {
    struct Case {
        int stored, loaded;
        float power;
    };
    for (const auto& c :
         std::vector<Case>{{0, 1, 10.f}, {-3, 1, 10.f}, {1, 1, 10.f}, {3, 3, 35.5f}, {4, 4, 50.f}, {9, 4, 50.f}}) {
        SCOPED_TRACE(c.stored);
        // The stray power of 99 must be ignored: stored row 3 still gives 35.5, the value from the
        // table.
        writeSave("Rod", R"({"tableId":)" + std::to_string(c.stored) + R"(,"power":99})");
        loadFresh();
        EXPECT_EQ(rod()->tableId(), c.loaded);
        EXPECT_FLOAT_EQ(rod()->power(), c.power);
        // The expected row id serves as the expected level too, because the fixture's rod rows 1-4
        // have levels 1-4.
        EXPECT_EQ(rod()->level(), c.loaded);
    }
    writeSave("Reel", R"({"tableId":5})");
    loadFresh();
    EXPECT_EQ(reel()->tableId(), 2);
    EXPECT_FLOAT_EQ(reel()->lengthPercent(), 0.1f);
}

TEST_F(UserGearDBTest, UpgradeMovesAlongTheTableSetsTheLevelPropertyAndRecomputesTheStatus) {
    // The lambdas call the accessors when they are run, so tableId() and value() read the state
    // after the upgrade.
    const std::vector<Gear> gears = {
        {"Rod", eDB::Rod, "User_Rod", [&] { return rod()->tableId(); }, [&] { return rod()->power(); },
         [&] { rod()->upgrade(); }, [&] { return rod()->isMaxLevel(); }},
        {"Reel", eDB::Reel, "User_Reel", [&] { return reel()->tableId(); }, [&] { return reel()->lengthPercent(); },
         [&] { reel()->upgrade(); }, [&] { return reel()->isMaxLevel(); }},
        {"FishingLine", eDB::FishingLine, "User_FishLine", [&] { return line()->tableId(); },
         [&] { return line()->length(); }, [&] { line()->upgrade(); }, [&] { return line()->isMaxLevel(); }},
    };
    // Runs parallel to gears by index; a new piece there needs its second-row value here at the
    // same position.
    const std::vector<float> secondRowValue = {20.f, 0.1f, 10.5f};
    for (size_t i = 0; i < gears.size(); ++i) {
        const Gear& g = gears[i];
        SCOPED_TRACE(g.name);
        clearRecords();
        // With the old file gone, the tableId read below can only come from the save made by
        // upgrade().
        removeSave(g.name);
        // Puts in a power that no recalculation is expected to give, so that the check after the
        // upgrade can tell whether one ran.
        status()->setCheatPower(-1.f);

        g.upgrade();
        EXPECT_EQ(g.tableId(), 2);
        EXPECT_FLOAT_EQ(g.value(), secondRowValue[i]);
        EXPECT_EQ(savedJson(g.name)["tableId"], 2);
        // A list of exactly one label also proves that the property is set once per upgrade.
        EXPECT_EQ(taps.userProperties().at(g.property), std::vector<std::string>{"2 ~ 2"});
        EXPECT_NE(status()->power(), -1.f);  // recalculated
    }
    // Reel and line stand on their last rows now: nothing more happens.
    for (size_t i = 1; i < gears.size(); ++i) {
        // The index starts at 1 to leave out the rod, which stands on row 2 of 4 and could still
        // move.
        const Gear& g = gears[i];
        SCOPED_TRACE(g.name);
        EXPECT_TRUE(g.isMax());
        // The first loop left a file and a property behind; both must go before their absence can
        // prove anything.
        removeSave(g.name);
        clearRecords();
        g.upgrade();
        EXPECT_EQ(g.tableId(), 2);
        EXPECT_FALSE(hasSave(g.name));
        EXPECT_TRUE(taps.userProperties().empty());
    }
}

// On row 1 the next row asks for altar level 2 and the current row costs 50, so level 2 with 50
// gold passes and 49 fails. On row 2, level 5 with 100 gold passes although row 3 costs 150. Row 4
// has no next row, so no amount of gold helps.
TEST_F(UserGearDBTest, CanUpgradeNeedsTheNextRowsLevelAndTheCurrentRowsCost) {
    UserItemDB* items = db<UserItemDB>(eDB::Item);
    UserAltarDB* altar = db<UserAltarDB>(eDB::Altar);
    struct Case {
        const char* name;
        int rodRow;
        int altarLevel;
        int gold;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"below the next row's level", 1, 1, 1000, false},  {"level reached, gold short", 1, 2, 49, false},
        {"level reached, gold exact", 1, 2, 50, true},      {"the next row wants level 4", 2, 2, 1000, false},
        {"the cost is the current row's", 2, 5, 100, true}, {"at the top, rich and high", 4, 5, 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave("Rod", R"({"tableId":)" + std::to_string(c.rodRow) + "}");
        loadFresh();
        // Both pointers are fetched again after the load, and level and gold are set only then, so
        // nothing from the previous case decides the result.
        items = db<UserItemDB>(eDB::Item);
        altar = db<UserAltarDB>(eDB::Altar);
        altar->setLevel(c.altarLevel);
        items->setCount(UserItemDB::GoldItemId, c.gold);
        EXPECT_EQ(rod()->canUpgrade(), c.expected);
    }
}

// Unlike upgrade(), setLevel() saves the row without setting the user property. A level that no
// row has, such as 8, leaves the current row in place and writes no file.
TEST_F(UserGearDBTest, SetLevelTakesTheFirstRowOfThatLevel) {
    removeSave("Rod");
    rod()->setLevel(3);
    EXPECT_EQ(rod()->tableId(), 3);
    EXPECT_FLOAT_EQ(rod()->power(), 35.5f);
    EXPECT_EQ(savedJson("Rod")["tableId"], 3);
    EXPECT_TRUE(taps.userProperties().empty());

    removeSave("Rod");
    rod()->setLevel(8);
    EXPECT_EQ(rod()->tableId(), 3);
    EXPECT_FALSE(hasSave("Rod"));
}

// All three pieces leave row 1 first, so a piece that failed to persist would show up as a new
// game's row.
TEST_F(UserGearDBTest, SurviveASaveAndALoad) {
    rod()->setLevel(4);
    reel()->upgrade();
    line()->upgrade();
    restart();
    EXPECT_EQ(rod()->tableId(), 4);
    EXPECT_FLOAT_EQ(rod()->power(), 50.f);
    EXPECT_TRUE(rod()->isMaxLevel());
    EXPECT_EQ(reel()->tableId(), 2);
    EXPECT_FLOAT_EQ(reel()->lengthPercent(), 0.1f);
    EXPECT_EQ(line()->tableId(), 2);
    EXPECT_FLOAT_EQ(line()->length(), 10.5f);
}
