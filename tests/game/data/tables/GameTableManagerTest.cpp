/*
 * Runs GameTableManager against the small fixture tables and checks registration, typed lookup,
 * parsing, deciphering and logging. A test builds a Harness, then a FixtureTableRoot, and only
 * then loads, because a load depends on the resource root, the added texts and the cipher keys set
 * before it. Tables arrive either through loadAllTables, which needs the harness to run frames
 * until the manager reports loaded, or through load and loadTableForEditor, whose rows are ready
 * on return. Where a LogCapture is created decides whether it also hears the lines of the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "framework/core/table/TableManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/settings/TableCipherKeys.h"
#include "game/data/tables/AchievementsTable.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/CharacterTable.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/tables/CutSceneTable.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/ExchangeTable.h"
#include "game/data/tables/FarmAnimalTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/FishFarmSlotTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/FishingLineTable.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/InAppTable.h"
#include "game/data/tables/LanguageTable.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/MainQuestTrackTable.h"
#include "game/data/tables/MapTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/data/tables/MusicTable.h"
#include "game/data/tables/NormalSummonTable.h"
#include "game/data/tables/PreOrderRewardTable.h"
#include "game/data/tables/QuestTypeTable.h"
#include "game/data/tables/ReelTable.h"
#include "game/data/tables/ResourceTable.h"
#include "game/data/tables/RewardPackageTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/RodTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/tables/TutorialTable.h"
#include "game/data/tables/UnlockTable.h"
#include "tests/game/data/tables/TableFixture.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// The start-up load order, Common first and PreOrderReward last.
const std::vector<eTable> kLoadOrder = {
    eTable::Common,         eTable::Altar,         eTable::House,          eTable::Farm,        eTable::FishFarm,
    eTable::FishFarmSlot,   eTable::FishFarmChest, eTable::Marina,         eTable::FarmAnimal,  eTable::FarmAnimalType,
    eTable::Fish,           eTable::Map,           eTable::Character,      eTable::Boat,        eTable::Chest,
    eTable::MainQuestTrack, eTable::MainQuest,     eTable::DailyQuest,     eTable::Deco,        eTable::BuffType,
    eTable::QuestType,      eTable::Rod,           eTable::Reel,           eTable::FishingLine, eTable::TotalItem,
    eTable::EquipmentItem,  eTable::FoodItem,      eTable::InApp,          eTable::Shop,        eTable::Reward,
    eTable::RewardPackage,  eTable::NormalSummon,  eTable::AdsId,          eTable::AdsSystem,   eTable::Resource,
    eTable::Language,       eTable::Music,         eTable::Unlock,         eTable::Exchange,    eTable::Tutorial,
    eTable::CutScene,       eTable::Achievements,  eTable::PreOrderReward,
};

// Tells registered from unregistered by the exception alone: getTable throws TableKeyNotFound for
// a key it does not hold, and the returned pointer is ignored. Asking for the base ITable lets one
// helper serve tables of different types.
bool isRegistered(GameTableManager& m, eTable key) {
    try {
        m.getTable<TLib::ITable>(key);
        return true;
    } catch (const TLib::TableKeyNotFound&) {
        return false;
    }
}

}  // namespace

// The callback compares the manager with kLoadOrder from both sides. On the first call n is 1, so
// Common must be there and Altar must not; on the second, Altar must be there and House must not.
// A table added to the start-up load needs its entry in kLoadOrder at the same position, and the
// counts of 43 raised with it.
TEST(GameTableManager, RegistersTablesInLoadOrderAndIsLoadedOnlyWhenAllAre) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;

    // Findings are collected instead of asserted in the callback, as a fatal assertion inside the
    // lambda would leave only the lambda and let the load go on.
    std::vector<std::string> problems;
    std::vector<bool> loadedAtCallback;
    auto onRegistered = [&] {
        // The count already includes the table just registered, so n is at least 1; a callback
        // made before registration would give 0, and n - 1 would wrap round to a huge index.
        const int n = m.tableCount();
        loadedAtCallback.push_back(m.isLoaded());
        // The table just registered is the n-th of the order, and the next is not there yet.
        if (!isRegistered(m, kLoadOrder[static_cast<size_t>(n - 1)]))
            problems.push_back("table " + std::to_string(n) + " is not the " + std::to_string(n) + "th of the order");
        // The bound comes first because of the last table: with n at 43 there is no next entry,
        // and kLoadOrder[43] would read past the end.
        if (n < static_cast<int>(kLoadOrder.size()) && isRegistered(m, kLoadOrder[static_cast<size_t>(n)]))
            problems.push_back("table after " + std::to_string(n) + " registered early");
    };

    m.initialize(onRegistered);
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(m.tableCount(), 0);  // nothing is registered before its request completes
    EXPECT_THROW(m.getCommonIntValue(eCommon::MaxChest), TLib::TableKeyNotFound);

    ASSERT_TRUE(h.runUntil([&] { return m.isLoaded(); }, 30));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(m.tableCount(), 43);
    ASSERT_EQ(loadedAtCallback.size(), 43u);
    // Even the 43rd callback still sees isLoaded false. The flag turns true only after the last
    // callback, so code inside a callback cannot use it to detect the final table.
    for (bool loaded : loadedAtCallback) EXPECT_FALSE(loaded);
}

TEST(GameTableManager, EveryTableIsRegisteredUnderItsIdWithItsTypeAndRows) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    LogCapture log;
    ASSERT_TRUE(loadAllTables(h, m));
    // Every fixture table holds rows with all of its members, so an unknown
    // or misspelt member name would show as an empty table and an error line.
    EXPECT_EQ(log.count(engine::LogType::Error), 0u) << (log.texts().empty() ? "" : log.texts().front());

    // typed is worked out while the list is built: it is true when getTable can give the
    // registered table as the class named in that line. A key that is not registered would throw
    // there, before a single row count is compared. rows has to follow the fixture file.
    struct Case {
        eTable key;
        bool typed;
        int rows;
    };
    const std::vector<Case> cases = {
        {eTable::Altar, m.getTable<AltarTable>(eTable::Altar) != nullptr, 3},
        {eTable::House, m.getTable<HouseTable>(eTable::House) != nullptr, 3},
        {eTable::Farm, m.getTable<FarmTable>(eTable::Farm) != nullptr, 3},
        {eTable::FarmAnimal, m.getTable<FarmAnimalTable>(eTable::FarmAnimal) != nullptr, 2},
        {eTable::FarmAnimalType, m.getTable<FarmAnimalTypeTable>(eTable::FarmAnimalType) != nullptr, 3},
        {eTable::FishFarm, m.getTable<FishFarmTable>(eTable::FishFarm) != nullptr, 2},
        {eTable::FishFarmChest, m.getTable<FishFarmChestTable>(eTable::FishFarmChest) != nullptr, 3},
        {eTable::FishFarmSlot, m.getTable<FishFarmSlotTable>(eTable::FishFarmSlot) != nullptr, 3},
        {eTable::Marina, m.getTable<MarinaTable>(eTable::Marina) != nullptr, 3},
        {eTable::Deco, m.getTable<DecoTable>(eTable::Deco) != nullptr, 2},
        {eTable::BuffType, m.getTable<BuffTypeTable>(eTable::BuffType) != nullptr, 3},
        {eTable::Fish, m.getTable<FishTable>(eTable::Fish) != nullptr, 9},
        {eTable::Map, m.getTable<MapTable>(eTable::Map) != nullptr, 2},
        {eTable::TotalItem, m.getTable<TotalItemTable>(eTable::TotalItem) != nullptr, 3},
        {eTable::FoodItem, m.getTable<FoodItemTable>(eTable::FoodItem) != nullptr, 1},
        {eTable::EquipmentItem, m.getTable<EquipmentItemTable>(eTable::EquipmentItem) != nullptr, 1},
        {eTable::Character, m.getTable<CharacterTable>(eTable::Character) != nullptr, 3},
        {eTable::Boat, m.getTable<BoatTable>(eTable::Boat) != nullptr, 2},
        {eTable::Resource, m.getTable<ResourceTable>(eTable::Resource) != nullptr, 4},
        {eTable::Common, m.getTable<CommonTable>(eTable::Common) != nullptr, 9},
        {eTable::Chest, m.getTable<ChestTable>(eTable::Chest) != nullptr, 2},
        {eTable::MainQuestTrack, m.getTable<MainQuestTrackTable>(eTable::MainQuestTrack) != nullptr, 2},
        {eTable::MainQuest, m.getTable<MainQuestTable>(eTable::MainQuest) != nullptr, 3},
        {eTable::DailyQuest, m.getTable<DailyQuestTable>(eTable::DailyQuest) != nullptr, 6},
        {eTable::QuestType, m.getTable<QuestTypeTable>(eTable::QuestType) != nullptr, 2},
        {eTable::AdsId, m.getTable<AdsIdTable>(eTable::AdsId) != nullptr, 4},
        {eTable::AdsSystem, m.getTable<AdsSystemTable>(eTable::AdsSystem) != nullptr, 3},
        {eTable::InApp, m.getTable<InAppTable>(eTable::InApp) != nullptr, 1},
        {eTable::Shop, m.getTable<ShopTable>(eTable::Shop) != nullptr, 2},
        {eTable::Reward, m.getTable<RewardTable>(eTable::Reward) != nullptr, 2},
        {eTable::RewardPackage, m.getTable<RewardPackageTable>(eTable::RewardPackage) != nullptr, 1},
        {eTable::Rod, m.getTable<RodTable>(eTable::Rod) != nullptr, 4},
        {eTable::Reel, m.getTable<ReelTable>(eTable::Reel) != nullptr, 2},
        {eTable::FishingLine, m.getTable<FishingLineTable>(eTable::FishingLine) != nullptr, 2},
        {eTable::Tutorial, m.getTable<TutorialTable>(eTable::Tutorial) != nullptr, 2},
        {eTable::NormalSummon, m.getTable<NormalSummonTable>(eTable::NormalSummon) != nullptr, 3},
        {eTable::Language, m.getTable<LanguageTable>(eTable::Language) != nullptr, 3},
        {eTable::Music, m.getTable<MusicTable>(eTable::Music) != nullptr, 2},
        {eTable::Unlock, m.getTable<UnlockTable>(eTable::Unlock) != nullptr, 2},
        {eTable::Exchange, m.getTable<ExchangeTable>(eTable::Exchange) != nullptr, 1},
        {eTable::CutScene, m.getTable<CutSceneTable>(eTable::CutScene) != nullptr, 3},
        {eTable::Achievements, m.getTable<AchievementsTable>(eTable::Achievements) != nullptr, 1},
        {eTable::PreOrderReward, m.getTable<PreOrderRewardTable>(eTable::PreOrderReward) != nullptr, 1},
    };
    // A line dropped from the list by mistake would otherwise leave its table unchecked without
    // any failure.
    ASSERT_EQ(cases.size(), 43u);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_TRUE(c.typed);
        EXPECT_EQ(m.getRowCount(c.key), c.rows);
    }
    // A table of another type reads as null, not as a wrong cast.
    EXPECT_EQ(m.getTable<FishTable>(eTable::Rod), nullptr);
}

TEST(GameTableManager, RowsReadTheirMembersFromTheFile) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    ASSERT_TRUE(loadAllTables(h, m));

    const auto* fish = m.getRow<FishRow>(eTable::Fish, 5);
    ASSERT_NE(fish, nullptr);
    EXPECT_FALSE(fish->active);
    EXPECT_EQ(fish->fishType, eFishType::Deco);
    EXPECT_EQ(fish->fishGradeType, eFishGradeType::Big);
    EXPECT_FLOAT_EQ(fish->power, 25.0f);
    EXPECT_EQ(fish->getHabitatMapIdsEnumerator(), (std::vector<int>{1, 2}));

    const auto* farm = m.getRow<FarmRow>(eTable::Farm, 2);
    ASSERT_NE(farm, nullptr);
    // The 0 in the middle is kept as an entry of its own, so positions survive: 22 stays at index
    // 2 and does not move up to index 1.
    EXPECT_EQ(farm->cutsceneLinkIds, (std::vector<int>{12, 0, 22}));
    EXPECT_EQ(farm->activeObjectName, "Level2");

    const auto* ads = m.getRow<AdsIdRow>(eTable::AdsId, 4);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->com, TLib::AdsUnit::eCom::ADX);
    EXPECT_EQ(ads->device, eDevice::IOS);
    EXPECT_EQ(ads->unit, TLib::AdsUnit::eUnit::Interstitial);

    // The second argument is a row id and not a position: this table has only 3 rows, yet row 5 is
    // found.
    const auto* chest = m.getRow<FishFarmChestRow>(eTable::FishFarmChest, 5);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->probabilities, (std::vector<float>{70.0f, 30.0f}));

    const auto* tutorial = m.getRow<TutorialRow>(eTable::Tutorial, 2);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->useSkip);
    EXPECT_EQ(tutorial->nextId, 0);
}

// A common value is stored as text and answered in three forms. Text that is no whole number gives
// 0 as an integer while its float form may still hold: 4.5 reads as 0 and 4.5, and 1e3 as 0 and
// 1000. Surrounding spaces and a leading plus are accepted by the number forms, and the string
// form keeps them. Text such as abc gives 0 in both number forms, so a zero does not tell a stored
// 0 from unreadable text.
TEST(GameTableManager, CommonAccessorsAnswerTheParsedForms) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    ASSERT_TRUE(loadAllTables(h, m));

    struct Case {
        eCommon key;
        int i;
        float f;
        const char* s;
    };
    for (const auto& c : std::vector<Case>{
             {eCommon::MaxChest, 12, 12.0f, "12"},
             {eCommon::BaitHp, 30, 30.0f, " 30 "},
             {eCommon::HangedReelSpeed, 0, 4.5f, "4.5"},
             {eCommon::BoatMaxCarry, 32, 32.0f, "32"},  // an integer text still has its float form
             {eCommon::ReelSpeed, 0, 0.25f, "0.25"},
             {eCommon::DailyQuestResetMinute, 240, 240.0f, "+240"},
             {eCommon::SinkSpeed, 0, 1000.0f, "1e3"},
             {eCommon::LandParallaxDataResId, 0, 0.0f, "abc"},
             {eCommon::RadarSearchLevel, 0, 0.0f, ""},
         }) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(m.getCommonIntValue(c.key), c.i);
        EXPECT_FLOAT_EQ(m.getCommonFloatValue(c.key), c.f);
        EXPECT_EQ(m.getCommonStringValue(c.key), c.s);
        // Readers that fetch the row read the same members.
        const auto* row = m.getRow<CommonRow>(eTable::Common, static_cast<int>(c.key));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->intValue(), c.i);
        EXPECT_FLOAT_EQ(row->floatVlaue(), c.f);
    }
}

// The key is looked up as a row id, so the numbers in the messages are eCommon values. Once the
// table is there a miss does not throw; it logs and gives an answer the caller cannot tell from a
// stored zero.
TEST(GameTableManager, CommonKeyWithoutRowLogsAndAnswersZeroOrEmpty) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    ASSERT_TRUE(loadAllTables(h, m));
    LogCapture log;

    EXPECT_EQ(m.getCommonIntValue(eCommon::VersionCheckCount), 0);
    EXPECT_EQ(m.getCommonFloatValue(eCommon::BoatMaxSpeed), 0.0f);
    EXPECT_EQ(m.getCommonStringValue(eCommon::FishFarmDefaultId), "");
    EXPECT_TRUE(log.contains("Failed CommonTable getRow(), 5 is not found"));
    EXPECT_TRUE(log.contains("Failed CommonTable getRow(), 8 is not found"));
    EXPECT_TRUE(log.contains("Failed CommonTable getRow(), 23 is not found"));

    // Cleared so that the next check can only match a line caused by eCommon::None. Row 0 trips an
    // assertion, which logs and still lets the call return 0.
    log.clear();
    EXPECT_EQ(m.getCommonIntValue(eCommon::None), 0);
    EXPECT_TRUE(log.contains("Assertion failed: row 0"));
}

// The full path has folder and file name together, the file name is the last part alone: 10001
// gives Sound/Bgm/BgmLand and BgmLand. Row 20002 shows that a path without a folder gets no
// leading slash.
TEST(GameTableManager, ResourcePathsByResourceId) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    ASSERT_TRUE(loadAllTables(h, m));

    EXPECT_EQ(m.getResourceFullPath(20001), "UI/Icon");
    EXPECT_EQ(m.getResourceFullPath(20002), "Icon");
    EXPECT_EQ(m.getResourceFullPath(10001), "Sound/Bgm/BgmLand");
    EXPECT_EQ(m.getResourceFileName(10001), "BgmLand");

    LogCapture log;
    EXPECT_EQ(m.getResourceFullPath(99999), "");
    EXPECT_EQ(m.getResourceFileName(99999), "");
    // Two lookups, two lines: these getters report each miss anew, unlike findRow, which warns
    // once for a table and id.
    EXPECT_EQ(log.count("Failed ResourceTable getRow(), 99999 is not found"), 2u);
}

// One unknown member spoils the whole table and not just its own row, so the first row is dropped
// as well. The table is still registered, which keeps getTable from throwing and lets the start-up
// load reach its end.
TEST(GameTableManager, TableWithUnknownMemberIsRegisteredEmpty) {
    Harness h;
    FixtureTableRoot root;

    {  // synchronous form, from a file whose second row has a member MusicRow does not know
        GameTableManager m;
        LogCapture log;
        m.load<MusicTable>(eTable::Music, "Bad/MusicTable");
        ASSERT_NE(m.getTable<MusicTable>(eTable::Music), nullptr);
        EXPECT_EQ(m.getRowCount(eTable::Music), 0);
        EXPECT_EQ(log.count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log.contains("volume"));
    }
    {  // the start-up path with the same text in place of the Music table
        // The bad text is read from its own file and put under the path the start-up load asks
        // for, so the manager meets it on its normal route. Both steps have to come before
        // loadAllTables.
        auto bad = engine::Resources::loadText("Bad/MusicTable");
        ASSERT_NE(bad, nullptr);
        engine::Resources::addText("Table/MusicTable", bad->text);
        GameTableManager m;
        ASSERT_TRUE(loadAllTables(h, m));
        EXPECT_EQ(m.tableCount(), 43);
        EXPECT_EQ(m.getRowCount(eTable::Music), 0);
        EXPECT_EQ(m.getRowCount(eTable::Language), 3);
    }
}

TEST(GameTableManager, EncipheredTablesUseTheVectorAndKeyInThatOrder) {
    Harness h;
    FixtureTableRoot root;
    // Encode and TableCipherKeys::set both take the vector first and the key second. Both are
    // plain strings, so the compiler cannot notice a swap.
    const std::string iv = "lUF7s7Fw8n56NiztpoA5ew==";
    const std::string key = "6XiQKjgl2ygMQZmtAXcypETo2nsNjyJ4AKjn3Jn5BpA=";
    const std::string cipher = TLib::AES::Encode(R"([{"id": 1, "value": "7"}])", iv, key);
    ASSERT_FALSE(cipher.empty());
    engine::Resources::addText("Enciphered/CommonTable", cipher);
    // The enciphered text stores 7 and the plain one 8 under the same id, so the value read back
    // shows which text was used. Id 1 is the row that MaxChest reads.
    engine::Resources::addText("Plain/CommonTable", R"([{"id": 1, "value": "8"}])");

    TableCipherKeys::set(iv, key);
    GameTableManager m;
    m.load<CommonTable>(eTable::Common, "Enciphered/CommonTable");
    EXPECT_EQ(m.getCommonIntValue(eCommon::MaxChest), 7);

    // Either half missing reads the text as plain JSON.
    for (const auto& [i, k] : std::vector<std::pair<std::string, std::string>>{{iv, ""}, {"", key}}) {
        TableCipherKeys::set(i, k);
        // A new manager for each round, because m already holds Common and registering a key twice
        // throws.
        GameTableManager plain;
        plain.load<CommonTable>(eTable::Common, "Plain/CommonTable");
        EXPECT_EQ(plain.getCommonIntValue(eCommon::MaxChest), 8);
    }
}

TEST(GameTableManager, LoadTableForEditorLoadsFishChestAndResourceOnce) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    LogCapture log;

    m.loadTableForEditor();
    EXPECT_EQ(m.tableCount(), 3);
    EXPECT_EQ(m.getRowCount(eTable::Fish), 9);
    EXPECT_EQ(m.getRowCount(eTable::Chest), 2);
    EXPECT_EQ(m.getRowCount(eTable::Resource), 4);

    // Calling it again is allowed and leaves the count at 3, so a caller need not remember whether
    // the tables were loaded before.
    EXPECT_NO_THROW(m.loadTableForEditor());  // a second registration of a key would throw
    EXPECT_EQ(m.tableCount(), 3);
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
}

// These lookups suit callers who expect that a row may be missing. An unregistered table, a row of
// another type and id 0 end in null or false without an exception, while a real miss in a loaded
// table leaves one warning and no error.
TEST(GameTableManager, FindRowIsQuietAndLogsAMissOncePerTableAndId) {
    Harness h;
    FixtureTableRoot root;
    GameTableManager m;
    LogCapture log;

    // Before the tables are there: null, no throw.
    EXPECT_EQ(m.findRow<BoatRow>(eTable::Boat, 1), nullptr);
    EXPECT_FALSE(m.hasRow(eTable::Boat, 1));
    ASSERT_TRUE(loadAllTables(h, m));
    log.clear();

    const BoatRow* boat = m.findRow<BoatRow>(eTable::Boat, 2);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->id, 2);
    EXPECT_EQ(boat, m.getRow<BoatRow>(eTable::Boat, 2));
    EXPECT_TRUE(m.hasRow(eTable::Boat, 2));
    EXPECT_EQ(m.findRow<FishRow>(eTable::Boat, 2), nullptr);  // a row of another kind
    EXPECT_EQ(m.findRow<BoatRow>(eTable::Boat, 0), nullptr);  // 0 names no row: no log
    EXPECT_EQ(log.lines().size(), 0u);

    // Nine lookups, two warnings: findRow and hasRow share the record for Boat and 999, and Fish
    // with the same id has its own. What is remembered is the pair of table and id, whichever
    // method asked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.findRow<BoatRow>(eTable::Boat, 999), nullptr);
        EXPECT_FALSE(m.hasRow(eTable::Boat, 999));
        EXPECT_EQ(m.findRow<FishRow>(eTable::Fish, 999), nullptr);
    }
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.count(engine::LogType::Warning), 2u);  // once for each table and id
    EXPECT_EQ(log.count("row 999 of table " + std::to_string(static_cast<int>(eTable::Boat)) + " is not found"), 1u);
}
