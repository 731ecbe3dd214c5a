/*
 * Checks the lookups that game tables offer over their loaded rows, such as by level, by type and
 * grade, by map, by next id or by random draw. A table test sets up a harness, loads a small
 * fixture table or registers its own JSON through Resources::addText, then runs a list of cases
 * that mostly compare row ids, with 0 standing for no row. Row tests skip the loading: they fill
 * the fields by hand and, where values are derived, call initialize() before reading them. The
 * shared random generator is seeded where a draw has to be repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/keys/eWindowEvent.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/data/tables/NormalSummonTable.h"
#include "game/data/tables/ResourceTable.h"
#include "game/data/tables/RewardPackageTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/RodTable.h"
#include "tests/game/data/tables/TableFixture.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// Returns void because ASSERT_GT requires it. A failed assertion leaves only this helper, not the
// calling test, which carries on with the table as it is.
template <class T>
void loadFixture(T& table, const std::string& name) {
    table.load("Table/" + name, "", "");
    ASSERT_GT(table.rowCount(), 0) << name;
}

// A null list and an empty one both give an empty vector, so a caller that cares about the
// difference has to test the pointer itself.
std::vector<int> idsOf(const std::vector<FishRow*>* rows) {
    std::vector<int> ids;
    if (rows)
        for (const FishRow* r : *rows) ids.push_back(r->id);
    return ids;
}

}  // namespace

TEST(CommonRow, ParsesIntegerAndFloatFormsWithInvariantRules) {
    struct Case {
        const char* text;
        int i;
        float f;
    };
    // The two forms are judged separately. The integer form takes only a whole number that fits an
    // int, so "1.5" gives 0 and is not cut to 1, while the float form reads it as 1.5. Blanks
    // around the number are dropped, but anything else unreadable makes the whole value 0 and
    // keeps no leading part, as "1.2.3" shows. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int before the minus applies.
    for (const auto& c : std::vector<Case>{
             {"3", 3, 3.0f},
             {"12", 12, 12.0f},
             {"0.25", 0, 0.25f},
             {"1.5", 0, 1.5f},
             {" -4 ", -4, -4.0f},
             {"\t7\r\n", 7, 7.0f},
             {"+5", 5, 5.0f},
             {"1e3", 0, 1000.0f},
             {"2.5E-1", 0, 0.25f},
             {"", 0, 0.0f},
             {"abc", 0, 0.0f},
             {"   ", 0, 0.0f},
             {"5.", 0, 5.0f},
             {".5", 0, 0.5f},
             {"-.5", 0, -0.5f},
             {"1,000", 0, 0.0f},  // no group separators
             {"1 000", 0, 0.0f},
             {"0x10", 0, 0.0f},  // no hex
             {"--1", 0, 0.0f},  // one sign at most
             {"+-1", 0, 0.0f},
             {"1e", 0, 0.0f},
             {"e3", 0, 0.0f},
             {"1.2.3", 0, 0.0f},
             {"Infinity", 0, 0.0f},
             {"nan", 0, 0.0f},
             {"2147483647", 2147483647, 2147483647.0f},
             {"-2147483648", -2147483647 - 1, -2147483648.0f},
             {"2147483648", 0, 2147483648.0f},  // beyond int: only the float form
             {"1e39", 0, 0.0f},  // beyond float
         }) {
        // The quotes make blank and empty texts visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        CommonRow row;
        row.value = c.text;
        // Both numbers are derived from value here, so it has to be set first.
        row.initialize();
        EXPECT_EQ(row.intValue(), c.i);
        EXPECT_FLOAT_EQ(row.floatVlaue(), c.f);
    }
}

TEST(AltarTable, RowByLevel) {
    Harness h;
    // Declared after the harness and before the first load. Locals are destroyed in reverse order,
    // so the root goes before the harness; the other tests that use both keep this order.
    FixtureTableRoot root;
    AltarTable t;
    loadFixture(t, "AltarTable");
    struct Case {
        int level;
        int id;  // 0: no row
    };
    // The level must match exactly: level 5 finds row 3, but level 3, which lies between the
    // existing levels 2 and 5, finds nothing.
    for (auto c : std::vector<Case>{{1, 1}, {2, 2}, {5, 3}, {3, 0}, {0, 0}, {-1, 0}}) {
        SCOPED_TRACE(c.level);
        const AltarRow* row = t.getRowByLevel(c.level);
        EXPECT_EQ(row ? row->id : 0, c.id);
    }
}

TEST(BuildingTables, NextLevelRowFollowsNextId) {
    Harness h;
    FixtureTableRoot root;
    HouseTable house;
    FarmTable farm;
    MarinaTable marina;
    FarmAnimalTypeTable animal;
    MainQuestTable quest;
    loadFixture(house, "HouseTable");
    loadFixture(farm, "FarmTable");
    loadFixture(marina, "MarinaTable");
    loadFixture(animal, "FarmAnimalTypeTable");
    loadFixture(quest, "MainQuestTable");

    struct Case {
        const char* what;
        // Returning the base row type lets tables with different row types and method names share
        // one list of cases.
        std::function<TLib::TableRow*(int)> next;
        int curId;
        int nextId;  // 0: null
        bool logsMissing;  // the table layer's not-found line
    };
    // Null has two meanings here. The end of a chain, as in "house top", is normal and logs
    // nothing. A current row that does not exist (house 7), or a next id that leads to no row
    // (marina 3), logs the not-found line. The lambdas hold references to the tables, which must
    // outlive this list.
    const std::vector<Case> cases = {
        {"house 1", [&](int id) { return house.getNextLevelRow(id); }, 1, 2, false},
        {"house 2", [&](int id) { return house.getNextLevelRow(id); }, 2, 3, false},
        {"house top", [&](int id) { return house.getNextLevelRow(id); }, 3, 0, false},
        {"house no row", [&](int id) { return house.getNextLevelRow(id); }, 7, 0, true},
        {"farm 1", [&](int id) { return farm.getNextLevelRow(id); }, 1, 2, false},
        {"farm top", [&](int id) { return farm.getNextLevelRow(id); }, 3, 0, false},
        {"marina 2", [&](int id) { return marina.getNextLevelRow(id); }, 2, 3, false},
        {"marina next missing", [&](int id) { return marina.getNextLevelRow(id); }, 3, 0, true},
        {"animal 1", [&](int id) { return animal.getNextRow(id); }, 1, 2, false},
        {"animal last", [&](int id) { return animal.getNextRow(id); }, 2, 0, false},
        {"quest 1", [&](int id) { return quest.getNextRow(id); }, 1, 2, false},
        {"quest end", [&](int id) { return quest.getNextRow(id); }, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        LogCapture log;
        TLib::TableRow* row = c.next(c.curId);
        EXPECT_EQ(row ? row->id : 0, c.nextId);
        EXPECT_EQ(log.contains("is not found"), c.logsMissing);
    }
}

TEST(FishFarmRow, NextChestCyclesThroughTheList) {
    struct Case {
        std::vector<int> chests;
        int chestId;
        int index;
        int id;
    };
    // The next index is the chest's position plus one, wrapped at the end: 7 sits at index 2 of
    // three, so 3 wraps to 0. A single chest follows itself. For an empty list the index is also 0
    // although there is no such entry, so callers cannot use it unchecked; the id is 0 as well.
    for (const auto& c : std::vector<Case>{
             {{5, 6, 7}, 5, 1, 6},
             {{5, 6, 7}, 6, 2, 7},
             {{5, 6, 7}, 7, 0, 5},  // the first follows the last
             {{5, 6, 7}, 9, 0, 5},  // an unlisted chest is followed by the first
             {{5}, 5, 0, 5},
             {{5, 6, 5}, 5, 1, 6},  // the first occurrence counts
             {{}, 5, 0, 0},  // no chest to follow with
         }) {
        SCOPED_TRACE(c.chestId);
        FishFarmRow row;
        row.chestLinkIds = c.chests;
        EXPECT_EQ(row.getNextChestIndex(c.chestId), c.index);
        EXPECT_EQ(row.getNextChestId(c.chestId), c.id);
    }
}

TEST(FishTable, ActiveRowsByTypeAndGradeInTableOrder) {
    Harness h;
    FixtureTableRoot root;
    FishTable t;
    loadFixture(t, "FishTable");

    // Fixture: 1 Fish/Large, 2 Fish/Small, 3 inactive Fish/Small, 4 Deco/Small,
    // 5 inactive Deco/Big, 6 None/Small, 7 Fish/Small, 8 Fish/BigHuge, 9 Deco/Small.
    struct Case {
        eFishType type;
        eFishGradeType grade;
        // Separates a null result from an empty list, which idsOf() would show alike.
        bool hasList;
        std::vector<int> ids;
    };
    // A real type with a real grade has a list even when no active row falls into it, as with
    // Fish/Big. Type None and grade 0 give null, although row 6 of the fixture is None/Small.
    for (const auto& c : std::vector<Case>{
             {eFishType::Fish, eFishGradeType::Small, true, {2, 7}},
             {eFishType::Fish, eFishGradeType::Large, true, {1}},
             {eFishType::Fish, eFishGradeType::Big, true, {}},
             {eFishType::Fish, eFishGradeType::BigHuge, true, {8}},
             {eFishType::Deco, eFishGradeType::Small, true, {4, 9}},
             {eFishType::Deco, eFishGradeType::Big, true, {}},  // the inactive deco is not listed
             {eFishType::None, eFishGradeType::Small, false, {}},
             {eFishType::Fish, static_cast<eFishGradeType>(0), false, {}},
         }) {
        // Packs both enums into one number, type in the tens and grade in the units.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.grade));
        const auto* rows = t.getRowsBySizeType(c.type, c.grade);
        EXPECT_EQ(rows != nullptr, c.hasList);
        EXPECT_EQ(idsOf(rows), c.ids);
    }
    // Counts rows 1, 2, 7 and 8; the inactive row 3 is left out. The decos counted below are rows
    // 4 and 9.
    EXPECT_EQ(t.activeRowFishCount(), 4);
    EXPECT_EQ(t.activeRowDecoCount(), 2);

    std::vector<int> grades;
    for (const auto& [grade, rows] : t.getSortFishSizeListsEnumerator()) grades.push_back(static_cast<int>(grade));
    // All five grades appear in ascending order, including those without rows.
    EXPECT_EQ(grades, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.getSortDecoSizeListsEnumerator().size(), 5u);
}

TEST(FishTable, NoActiveRowsGivesFiveEmptyListsAndZeroCounts) {
    Harness h;
    FixtureTableRoot root;
    engine::Resources::addText("Test/FishTable", R"([
        {"id": 1, "active": false, "fishType": 1, "fishGradeType": 1},
        {"id": 2, "active": false, "fishType": 2, "fishGradeType": 2}])");
    FishTable t;
    t.load("Test/FishTable", "", "");
    // Both rows are loaded, so the empty lists below come from the active flag and not from a
    // failed load.
    ASSERT_EQ(t.rowCount(), 2);
    for (const auto* lists : {&t.getSortFishSizeListsEnumerator(), &t.getSortDecoSizeListsEnumerator()}) {
        ASSERT_EQ(lists->size(), 5u);
        for (const auto& [grade, rows] : *lists) EXPECT_TRUE(rows.empty());
    }
    EXPECT_EQ(t.activeRowFishCount(), 0);
    EXPECT_EQ(t.activeRowDecoCount(), 0);
}

TEST(RodTable, NeedLevelByPowerIsTheFirstRodStrongEnough) {
    Harness h;
    FixtureTableRoot root;
    RodTable t;
    loadFixture(t, "RodTable");  // powers 10, 20, 35.5, 50 at levels 1..4
    struct Case {
        float power;
        int level;
    };
    // The limit is inclusive: power 10 is met by the first rod, while 10.5 needs the second. Above
    // the strongest rod, as with 50.01, the answer is 0, which is not the level of a rod in this
    // fixture.
    for (auto c : std::vector<Case>{{0.0f, 1},
                                    {10.0f, 1},
                                    {10.5f, 2},
                                    {20.0f, 2},
                                    {35.5f, 3},
                                    {36.0f, 4},
                                    {50.0f, 4},
                                    {50.01f, 0},
                                    {1000.0f, 0}}) {
        SCOPED_TRACE(c.power);
        EXPECT_EQ(t.getNeedLevelByPower(c.power), c.level);
    }

    // The rows are not sorted: the first in file order wins.
    engine::Resources::addText("Test/RodTable", R"([
        {"id": 1, "level": 7, "power": 40.0}, {"id": 2, "level": 3, "power": 15.0}])");
    RodTable unsorted;
    unsorted.load("Test/RodTable", "", "");
    // Both rods are strong enough for 10. The one with power 40 comes first, so its level 7 is
    // returned even though level 3 would do.
    EXPECT_EQ(unsorted.getNeedLevelByPower(10.0f), 7);
}

TEST(DailyQuestTable, RandomQuestsAreDistinctRowsOpenToTheLevel) {
    Harness h;
    FixtureTableRoot root;
    DailyQuestTable t;
    loadFixture(t, "DailyQuestTable");
    // Open rows by level: 1 -> {1, 2}; 5 -> {1, 2, 3, 4, 5}; 10 -> {2, 3, 4}; 25 -> none.
    struct Case {
        int level;
        int count;
        std::set<int> open;
        size_t expected;
    };
    // The expected size is the smaller of the requested count and the number of open rows: level 1
    // has two open rows, so asking for 3 gives 2. A shortage is neither padded with repeats nor
    // treated as an error.
    for (const auto& c : std::vector<Case>{
             {5, 3, {1, 2, 3, 4, 5}, 3},
             {5, 5, {1, 2, 3, 4, 5}, 5},
             {1, 3, {1, 2}, 2},
             {10, 3, {2, 3, 4}, 3},
             {25, 3, {}, 0},
             {5, 0, {1, 2, 3, 4, 5}, 0},
         }) {
        // Several seeds are tried because a repeated or closed row might turn up in only some
        // draws; the seed in the trace lets a failing draw be repeated.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " count " + std::to_string(c.count) + " seed " +
                         std::to_string(seed));
            engine::Random::seed(seed);
            auto rows = t.getRandomQuests(c.level, c.count);
            ASSERT_EQ(rows.size(), c.expected);
            std::set<int> ids;
            for (const auto* r : rows) {
                ASSERT_NE(r, nullptr);
                EXPECT_TRUE(c.open.count(r->id)) << r->id;
                ids.insert(r->id);
            }
            EXPECT_EQ(ids.size(), rows.size());  // no row twice
            // When the draw uses up all open rows, the choice is no longer random and the exact
            // set can be compared.
            if (c.expected == c.open.size()) {
                EXPECT_EQ(ids, c.open);
            }
        }
    }
}

TEST(DailyQuestTable, EveryOpenRowCanBeDrawn) {
    Harness h;
    FixtureTableRoot root;
    DailyQuestTable t;
    loadFixture(t, "DailyQuestTable");
    std::set<int> seen;
    // Draws one row per seed, so each open row must be picked first at least once. This would
    // expose an upper bound that leaves out the last row.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        for (const auto* r : t.getRandomQuests(5, 1)) seen.insert(r->id);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(AdsIdTable, FindRowAndAppId) {
    Harness h;
    FixtureTableRoot root;
    AdsIdTable t;
    loadFixture(t, "AdsIdTable");
    using Com = TLib::AdsUnit::eCom;
    using Unit = TLib::AdsUnit::eUnit;
    struct Case {
        Com com;
        eDevice device;
        Unit unit;
        int index;
        int id;  // 0: none
    };
    // Company, device, unit and index must all match. The iOS interstitial exists at index 1, so
    // asking for index 0 finds nothing.
    for (auto c : std::vector<Case>{
             {Com::ADX, eDevice::Android, Unit::Banner, 0, 1},
             {Com::ADX, eDevice::Android, Unit::Reward, 0, 2},  // two rows match: the first
             {Com::ADX, eDevice::IOS, Unit::Interstitial, 1, 4},
             {Com::ADX, eDevice::IOS, Unit::Interstitial, 0, 0},
             {Com::AdMob, eDevice::Android, Unit::Banner, 0, 0},
             {Com::ADX, eDevice::None, Unit::Banner, 0, 0},
         }) {
        SCOPED_TRACE(c.id);
        const AdsIdRow* row = t.findRow(c.com, c.device, c.unit, c.index);
        EXPECT_EQ(row ? row->id : 0, c.id);
    }
    EXPECT_EQ(t.getAppId(Com::ADX, eDevice::Android), "app-android");
    EXPECT_EQ(t.getAppId(Com::ADX, eDevice::IOS), "app-ios");
    // A missing app id is an empty optional, so callers have to check it before use.
    EXPECT_FALSE(t.getAppId(Com::AppLovin, eDevice::Android).has_value());
}

TEST(RewardRow, RandomCountLiesFromMinimumBelowMaximum) {
    struct Case {
        int min, max;
        std::set<int> possible;
    };
    // The maximum is exclusive: 1 to 3 yields 1 or 2, never 3. Equal bounds leave no range to draw
    // from and yield the bound itself, so 5 to 5 gives 5.
    for (const auto& c : std::vector<Case>{{5, 5, {5}}, {1, 3, {1, 2}}, {0, 1, {0}}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        RewardRow row;
        row.minCount = c.min;
        row.maxCount = c.max;
        std::set<int> seen;
        // The sets are compared for equality, so the draws must stay in range and also reach each
        // possible value, which takes many repetitions.
        for (int i = 0; i < 200; ++i) seen.insert(row.getRandCount());
        EXPECT_EQ(seen, c.possible);
    }
}

TEST(RewardPackageRow, PackageEnumeratorWalksTheRewardIds) {
    Harness h;
    FixtureTableRoot root;
    RewardPackageTable t;
    loadFixture(t, "RewardPackageTable");
    const auto* row = t.getRow<RewardPackageRow>(1);
    ASSERT_NE(row, nullptr);
    // Repeated ids are kept in order: reward 1 is listed twice and so comes up twice.
    EXPECT_EQ(row->getPackageEnumerator(), (std::vector<int>{1, 1, 3}));
}

TEST(NormalSummonTable, RowsAreGroupedByMapInTableOrder) {
    Harness h;
    FixtureTableRoot root;
    NormalSummonTable t;
    loadFixture(t, "NormalSummonTable");
    struct Case {
        int mapId;
        std::vector<int> ids;
    };
    // Map 2 collects rows 1 and 3 although row 2 of another map stands between them. An unknown
    // map such as 7 gives an empty range that can be looped over without a check, unlike the null
    // from the fish lookup.
    for (const auto& c : std::vector<Case>{{2, {1, 3}}, {1, {2}}, {7, {}}}) {
        SCOPED_TRACE(c.mapId);
        std::vector<int> ids;
        for (const auto* r : t.getMapByRowsEnumerator(c.mapId)) ids.push_back(r->id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(ResourceRow, FullPathJoinsFolderAndFileName) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* full;
    };
    // A slash is added only where one is needed: "UI/" does not get a second one, an empty folder
    // gives no leading slash, and an empty file name no trailing one.
    for (auto c : std::vector<Case>{{"UI", "Icon", "UI/Icon"},
                                    {"", "Icon", "Icon"},
                                    {"UI/", "Icon", "UI/Icon"},
                                    {"Sound/Bgm", "BgmLand", "Sound/Bgm/BgmLand"},
                                    {"UI", "", "UI"},
                                    {"UI", "/Icon", "/Icon"}}) {  // a rooted name stands alone
        SCOPED_TRACE(std::string(c.path) + " + " + c.fileName);
        ResourceRow row;
        row.path = c.path;
        row.fileName = c.fileName;
        row.initialize();
        EXPECT_EQ(row.fullPath(), c.full);
    }
}

TEST(DerivedMembers, AreKnownToTheReaderButNeverRead) {
    Harness h;
    // The derived members carry values that contradict their sources, 9 against "2", so reading
    // them by mistake would show.
    engine::Resources::addText("Test/CommonTable", R"([{"id": 1, "value": "2", "intValue": 9, "floatVlaue": 9.5}])");
    engine::Resources::addText("Test/ResourceTable", R"([{"id": 1, "path": "A", "fileName": "B", "fullPath": "X"}])");
    // Has to exist before the loads, since it is their messages that are counted.
    LogCapture log;
    CommonTable common;
    common.load("Test/CommonTable", "", "");
    ResourceTable resource;
    resource.load("Test/ResourceTable", "", "");
    // The derived names must be accepted without an error even though their values are ignored.
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
    ASSERT_EQ(common.rowCount(), 1);
    EXPECT_EQ(common.getRow<CommonRow>(1)->intValue(), 2);
    EXPECT_FLOAT_EQ(common.getRow<CommonRow>(1)->floatVlaue(), 2.0f);
    ASSERT_EQ(resource.rowCount(), 1);
    EXPECT_EQ(resource.getRow<ResourceRow>(1)->fullPath(), "A/B");
    // Removes the texts registered above so that they do not stay in place for later tests.
    engine::Resources::clearOverrides();
}

TEST(ConstantKeys, TextsAndNumbersTheTemplatesAndTablesUse) {
    // The text has an extra "e" that the constant's name lacks. It serves as a lookup key, so
    // correcting the spelling on one side alone would break the match.
    EXPECT_STREQ(eWindowEvent::FadeOutWindow, "FadeOuteWindow");
    // The numbers are fixed because data refers to them; inserting an enumerator that shifts them
    // would fail here.
    EXPECT_EQ(static_cast<int>(eTutorial::Fishing), 205);
    EXPECT_EQ(static_cast<int>(eTutorial::Move), 202);
}
