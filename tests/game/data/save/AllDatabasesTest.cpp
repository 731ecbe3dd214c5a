// The 26 user databases together: the files of a first start, a round trip
// of every database through its file with values other than its defaults,
// and the cloud blob packed in one data folder and applied in a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "tests/support/GameFixture.h"
#include "game/data/save/SaveFile.h"

using namespace gametest;

namespace {

// These names serve both as save file names and as keys into the snapshots. A new database needs
// an entry here and a higher count in the checks for 26, or the loops below pass over it.
const std::vector<std::string> kNames = {
    "Play",    "Info",      "Altar", "Farm",        "House",      "Marina", "FishFarm", "Character",  "Carry",
    "Boat",    "Rod",       "Reel",  "FishingLine", "Chest",      "Map",    "Catalog",  "FarmAnimal", "Item",
    "Setting", "Equipment", "Deco",  "MainQuest",   "DailyQuest", "Buff",   "Tutorial", "Status"};

// Every registered database as its save file would hold it, by name.
std::map<std::string, Json> snapshot(const UserDatabaseManager& m) {
    // Each database goes through the save serializer and back into JSON, so two snapshots compare
    // by value and independently of the files on disk.
    std::map<std::string, Json> out;
    for (const auto& [name, db] : m.databases()) {
        std::string error;
        auto text = SaveFile::writeJson(UserDatabaseManager::userTypes(), *db, &error);
        EXPECT_TRUE(text.has_value()) << name << ": " << error;
        auto doc = text ? engine::json::parse(*text, nullptr) : std::nullopt;
        // A database that cannot be written or parsed still gets an entry, a null one, so the map
        // stays complete and the later comparisons can run.
        out[name] = doc ? *doc : Json();
    }
    return out;
}

// V has to be the class registered under the key. The check is an EXPECT because the fatal ASSERT
// form cannot be used in a function that returns a value.
template <class V>
V* get(eDB key) {
    V* db = DBHelper::getDB<V>(key);
    EXPECT_NE(db, nullptr);
    return db;
}

}  // namespace

// Starts a game for each test and offers one routine that moves the databases away from their
// defaults, so that a comparison after a reload or a cloud transfer has something to prove.
class AllDatabasesTest : public GameTest {
protected:
    // Changes every saved database through its own operations.
    void changeEverything() {
        get<UserInfoDB>(eDB::Info)->setIsAskReview(true);
        get<UserAltarDB>(eDB::Altar)->increaseExp(12);
        get<UserFarmDB>(eDB::Farm)->upgrade();
        get<UserHouseDB>(eDB::House)->upgrade();
        get<UserMarinaDB>(eDB::Marina)->upgrade();
        get<UserFishFarmDB>(eDB::FishFarm)->addFishFarm(1);
        // The fish goes into farm 1, so that farm has to be added first.
        get<UserFishFarmDB>(eDB::FishFarm)->addFish(1, 1, h.now());
        get<UserCharacterDB>(eDB::Character)->acquire(2);
        // Character 2 is acquired before it is equipped; the same order holds below for item 3021
        // and the sinker slot.
        get<UserCharacterDB>(eDB::Character)->equip(2);
        get<UserCarryDB>(eDB::Carry)->addFish(2);
        get<UserBoatDB>(eDB::Boat)->startWork(2, h.now());
        get<UserBoatDB>(eDB::Boat)->equip(1);
        get<UserRodDB>(eDB::Rod)->upgrade();
        get<UserReelDB>(eDB::Reel)->upgrade();
        get<UserFishingLineDB>(eDB::FishingLine)->upgrade();
        get<UserChestDB>(eDB::Chest)->acquireChest(1, 1001, 3);
        get<UserMapDB>(eDB::Map)->acquire(2);
        // The map database saves the respawns that the scheduler holds, so creating these two
        // works is what puts a taken chest 4 and item 6 into its data.
        scheduler()->CreateScheduler(eScheduler::RespawnChest, 4, h.now(), TimeSpan::fromSeconds(60), nullptr, false);
        scheduler()->CreateScheduler(eScheduler::RespawnItem, 6, h.now(), TimeSpan::fromSeconds(60), nullptr, false);
        get<UserMapDB>(eDB::Map)->entry(2);
        get<UserCatalogDB>(eDB::Catalog)->addFish(2);
        get<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(1);
        get<UserFarmAnimalDB>(eDB::FarmAnimal)->startWork(1, h.now());
        get<UserItemDB>(eDB::Item)->acquire(1, 250);
        get<UserItemDB>(eDB::Item)->acquire(3021, 2);
        get<UserSettingDB>(eDB::Setting)->setIsActiveBgm(false);
        get<UserEquipmentDB>(eDB::Equipment)->equip(eEquipmentType::Sinker, 3021);
        get<UserDecoDB>(eDB::Deco)->complete(1);
        get<UserMainQuestDB>(eDB::MainQuest)->complete(1);
        auto* daily = get<UserDailyQuestDB>(eDB::DailyQuest);
        // A failed ASSERT leaves only this function, not the test that called it. That is why
        // callers look at HasFatalFailure() before they go on.
        ASSERT_FALSE(daily->quests().empty());
        // Daily quests are drawn, so the first one held is taken instead of a fixed id.
        daily->complete(daily->quests().begin()->first);
        get<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
        // The last step of its chain: a load completes along chains from a completed step.
        get<UserTutorialDB>(eDB::Tutorial)->complete(2);
        get<UserStatusDB>(eDB::Status)->setCurBaitSize(eFishGradeType::Big);
    }
};

TEST_F(AllDatabasesTest, AFirstStartWritesTwentySixFiles) {
    // SetUp started the game on an empty data folder.
    std::vector<std::string> files;
    // Only files ending in .sav are counted, so anything else in the data folder does not disturb
    // the total.
    for (const auto& entry : std::filesystem::directory_iterator(h.dataDir()))
        if (entry.path().extension() == ".sav") files.push_back(entry.path().filename().string());
    EXPECT_EQ(files.size(), 26u);
    for (const auto& name : kNames) {
        Json file = savedJson(name);
        ASSERT_TRUE(file.is_object()) << name;
        EXPECT_EQ(file["isInitialized"], true) << name;
    }
    // The play database has no members of its own to save, so its whole file is the flag.
    EXPECT_EQ(savedJson("Play"), Json::parse(R"({"isInitialized":true})"));
    EXPECT_FALSE(m->isDatasEmpty());
}

TEST_F(AllDatabasesTest, EveryDatabaseRoundTripsWithValuesOtherThanItsDefaults) {
    // Taken before any change, as the baseline that shows whether changeEverything() really
    // reached each database.
    const auto defaults = snapshot(*m);
    changeEverything();
    if (HasFatalFailure()) return;
    m->saveAllDB();
    const auto changed = snapshot(*m);
    ASSERT_EQ(changed.size(), 26u);
    for (const auto& name : kNames) {
        SCOPED_TRACE(name);
        // The play database saves nothing but "isInitialized".
        if (name != "Play") {
            // A database left at its defaults would pass the reload check even if loading did
            // nothing. This line catches one that changeEverything() does not touch.
            EXPECT_NE(changed.at(name), defaults.at(name));
        }
        // The file on disk must hold the same content as the object in memory before the restart
        // puts loading to the test.
        EXPECT_EQ(savedJson(name), changed.at(name));
    }

    // No time passes over the restart, so the 60 second respawns and the other timed works cannot
    // run out and alter the state being compared.
    restartAfter(TimeSpan::zero());
    const auto loaded = snapshot(*m);
    for (const auto& name : kNames) EXPECT_EQ(loaded.at(name), changed.at(name)) << name;
}

TEST_F(AllDatabasesTest, TheCloudBlobOfOneFolderAppliedOnAFreshOneGivesEqualDatabases) {
    const auto defaults = snapshot(*m);
    changeEverything();
    if (HasFatalFailure()) return;
    m->saveAllDB();  // the option window saves all before it packs
    // The snapshot and the blob are taken back to back with no change between them, so one can
    // stand as the expected content of the other.
    const auto packed = snapshot(*m);
    const std::vector<uint8_t> blob = m->getCloudData();
    ASSERT_FALSE(blob.empty());

    // Another device: a fresh data folder and a first start there.
    closeGame();
    const std::filesystem::path fresh = h.dataDir() / "fresh";
    std::filesystem::create_directories(fresh);
    // The folder is switched between closing one game and starting the next, so the new game finds
    // no saves and makes a first start.
    engine::platform::DataFolder::set(fresh);
    m = startGame();
    // The second game must stand at the defaults, which shows that none of the first folder's
    // progress leaked in and that the later equality comes from the blob.
    EXPECT_EQ(snapshot(*m), defaults);

    EXPECT_TRUE(m->setCloudData(blob));
    const auto applied = snapshot(*m);
    for (const auto& name : kNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(applied.at(name), packed.at(name));
        EXPECT_EQ(savedJson(name), packed.at(name)) << "every file rewritten";
    }
    // The applied databases run their timed works again.
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::BuildBoat, 2), nullptr);
    // The ids match the works started in changeEverything(): boat 2, animal 1, food buff 4001,
    // chest 4 and item 6.
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, 1), nullptr);
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::BuffFood, 4001), nullptr);
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::RespawnChest, 4), nullptr);
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::RespawnItem, 6), nullptr);

    // The game is closed before the folder is set back, so it does not run on while its save
    // location changes.
    closeGame();
    engine::platform::DataFolder::set(h.dataDir());
}

// A blob listing its databases in another order (here reversed) is rebuilt
// in registration order: the buff database sees the blob's decorations, and
// the status is computed from the blob's gear.
TEST_F(AllDatabasesTest, ABlobInAnotherOrderIsRebuiltInRegistrationOrder) {
    get<UserDecoDB>(eDB::Deco)->complete(1);  // a fixed buff (ExpUp 5) from the next load on
    get<UserRodDB>(eDB::Rod)->setLevel(3);
    // Kept as the expected result: the power that follows from a rod at level 3.
    const float power = get<UserStatusDB>(eDB::Status)->power();
    m->saveAllDB();
    const auto bytes = m->getCloudData();
    const auto& keys = AESSettings::instance()->db();
    // The blob is an encoded text whose JSON holds the databases as one object keyed by name, so
    // it has to be decoded before it can be reordered.
    auto json = SaveFile::decodeText(std::string(bytes.begin(), bytes.end()), keys.iv, keys.key);
    ASSERT_TRUE(json);
    const Json& all = json->at("databases");
    std::vector<std::string> names;
    // Inserting each name at the front turns the order around: A, B, C becomes C, B, A.
    for (auto it = all.begin(); it != all.end(); ++it) names.insert(names.begin(), it.key());
    Json reversed = Json::object();
    // Filling a new object name by name carries the reversed order over, which relies on Json
    // keeping members in the order they were added.
    for (const auto& name : names) reversed[name] = all.at(name);
    Json blob = Json::object();
    blob["databases"] = reversed;
    // Encoded with the same key pair that decoded it, so setCloudData() can read the altered blob
    // like one it packed itself.
    const std::string envelope = SaveFile::encodeText(blob.dump(), keys.iv, keys.key);

    closeGame();
    const std::filesystem::path fresh = h.dataDir() / "fresh";
    std::filesystem::create_directories(fresh);
    engine::platform::DataFolder::set(fresh);
    m = startGame();
    // The fresh game must start with a different power, or the equality at the end would hold even
    // if the status were never recomputed.
    ASSERT_NE(get<UserStatusDB>(eDB::Status)->power(), power);

    EXPECT_TRUE(m->setCloudData(std::vector<uint8_t>(envelope.begin(), envelope.end())));
    // The 5 comes from decoration 1 of the blob, so the buff database must have been rebuilt after
    // the decorations even though the blob lists them the other way round.
    EXPECT_FLOAT_EQ(get<UserBuffDB>(eDB::Buff)->getBuffValue(eBuffType::ExpUp), 5.f);
    EXPECT_FLOAT_EQ(get<UserStatusDB>(eDB::Status)->power(), power);

    closeGame();
    engine::platform::DataFolder::set(h.dataDir());
}
