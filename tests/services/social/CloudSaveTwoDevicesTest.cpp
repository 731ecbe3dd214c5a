// Two data folders sharing one game-service store play two devices of one
// account: a game played and saved to the cloud on the first is loaded on
// the second whole, its timed works running on with the time they had left.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/GameService.h"
#include "engine/platform/Reachability.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserSettingDB.h"
#include "services/social/GameSocialManager.h"
#include "tests/support/GameFixture.h"

using namespace gametest;
using engine::platform::GameService;

namespace {

std::map<std::string, Json> snapshot(const UserDatabaseManager& m) {
    std::map<std::string, Json> out;
    for (const auto& [name, db] : m.databases()) {
        auto text = SaveFile::writeJson(UserDatabaseManager::userTypes(), *db, nullptr);
        auto doc = text ? engine::json::parse(*text, nullptr) : std::nullopt;
        out[name] = doc ? *doc : Json();
    }
    return out;
}

size_t saveFiles(const std::filesystem::path& folder) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.path().extension() == ".sav";
    return n;
}

// The works this game runs, by kind and owner.
const std::vector<std::pair<eScheduler, int>> kWorks = {{eScheduler::BuildBoat, 2},
                                                        {eScheduler::MakeIngredient, 1},
                                                        {eScheduler::BuffFood, 4001},
                                                        {eScheduler::RespawnChest, 4}};

}  // namespace

class CloudSaveTwoDevices : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        engine::platform::Reachability::setOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        GameService::setStoreFolder(h.dataDir() / "shared-store");
        social = startSocial();
    }
    void TearDown() override {
        engine::platform::Reachability::setOverride(std::nullopt);
        closeGame();
        engine::platform::DataFolder::set(h.dataDir());
    }

    // The device's game-service client and social platforms, as a fresh run makes them.
    static GameSocialManager* startSocial() {
        if (GameSocialManager::isInstantiated()) engine::destroyImmediate(GameSocialManager::instance()->entity());
        GameService::set(std::make_shared<engine::platform::FolderGameService>());
        GameSocialManager* s = GameSocialManager::instance();
        s->initActivePlatforms();
        return s;
    }

    // A first stretch of play on the island and at sea.
    void play() {
        db<UserAltarDB>(eDB::Altar)->increaseExp(12);
        db<UserFishFarmDB>(eDB::FishFarm)->addFishFarm(1);
        db<UserFishFarmDB>(eDB::FishFarm)->addFish(1, 1, h.now());
        db<UserCharacterDB>(eDB::Character)->acquire(2);
        db<UserBoatDB>(eDB::Boat)->startWork(2, h.now());
        db<UserRodDB>(eDB::Rod)->upgrade();
        db<UserChestDB>(eDB::Chest)->acquireChest(1, 1001, 3);
        db<UserMapDB>(eDB::Map)->acquire(2);
        scheduler()->CreateScheduler(eScheduler::RespawnChest, 4, h.now(), TimeSpan::fromSeconds(600), nullptr,
                                     false);
        db<UserMapDB>(eDB::Map)->entry(2);
        db<UserCatalogDB>(eDB::Catalog)->addFish(2);
        db<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(1);
        db<UserFarmAnimalDB>(eDB::FarmAnimal)->startWork(1, h.now());
        db<UserItemDB>(eDB::Item)->acquire(1, 250);
        db<UserSettingDB>(eDB::Setting)->setIsActiveBgm(false);
        db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
    }

    GameSocialManager* social = nullptr;
};

TEST_F(CloudSaveTwoDevices, AGameSavedOnTheFirstLoadsWholeOnTheSecondWithItsWorksRunning) {
    const auto defaults = snapshot(*m);
    play();
    if (HasFatalFailure()) return;
    // The works move on with the frames while the clock moves with them.
    h.setClockFollowsFrames(true);
    gametest::play(h, 10);
    h.setClockFollowsFrames(false);
    m->saveAllDB();  // the option window saves all before it packs
    auto played = snapshot(*m);
    std::map<eScheduler, DateTime> reach;
    for (auto [kind, owner] : kWorks) {
        const ScheduleWork* w = scheduler()->GetScheduleWork(kind, owner);
        ASSERT_NE(w, nullptr) << static_cast<int>(kind);
        reach[kind] = w->ReachTime();
    }
    bool saved = false;
    social->saveData(
        [&](eSocialResult r) {
            EXPECT_EQ(r, eSocialResult::Success);
            saved = true;
        },
        m->getCloudData());
    ASSERT_TRUE(h.runUntil([&] { return saved; }, 20));

    // The second device: its own data folder, a first start there a while later.
    closeGame();
    const std::filesystem::path second = h.dataDir() / "device-two";
    std::filesystem::create_directories(second);
    engine::platform::DataFolder::set(second);
    h.advanceClock(TimeSpan::fromSeconds(45));
    m = startGame();
    social = startSocial();
    ASSERT_EQ(snapshot(*m), defaults);

    std::vector<uint8_t> blob;
    eSocialResult loaded = eSocialResult::NotLogin;
    social->loadData([&](eSocialResult r, const std::vector<uint8_t>& data) {
        loaded = r;
        blob = data;
    });
    ASSERT_TRUE(h.runUntil([&] { return loaded != eSocialResult::NotLogin; }, 20));
    ASSERT_EQ(loaded, eSocialResult::Success);
    ASSERT_TRUE(m->setCloudData(blob));

    const auto applied = snapshot(*m);
    ASSERT_EQ(applied.size(), 26u);
    // The aquarium's heart collection caught up with the time the devices
    // were apart: its fish's collection moment is the load's; all else is as played.
    Json& slot = played.at("FishFarm")["fishFarms"]["1"]["slots"][0];
    const Json& appliedSlot = applied.at("FishFarm")["fishFarms"]["1"]["slots"][0];
    ASSERT_TRUE(appliedSlot.contains("lastCollectTime"));
    EXPECT_EQ(DateTime::parse(appliedSlot["lastCollectTime"].get<std::string>()), h.now());
    EXPECT_NE(slot["lastCollectTime"], appliedSlot["lastCollectTime"]);
    slot["lastCollectTime"] = appliedSlot["lastCollectTime"];
    for (const auto& [name, json] : played) {
        SCOPED_TRACE(name);
        EXPECT_EQ(applied.at(name), json);
        EXPECT_EQ(savedJson(name), json) << "written to the second device's files";
    }
    EXPECT_EQ(saveFiles(second), 26u);
    for (auto [kind, owner] : kWorks) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ScheduleWork* w = scheduler()->GetScheduleWork(kind, owner);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ReachTime(), reach[kind]);
        // Running, with what was left at the save less the time the devices were apart.
        EXPECT_NEAR(remaining(w), (reach[kind] - h.now()).totalSeconds(), 0.21);
        EXPECT_GT(remaining(w), 0);
    }
    // Both devices are one account, and the first device's files are its own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dataDir() / "shared-store" / "players"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(std::filesystem::exists(second / "gameservice"));
}

// A blob that does not check out whole changes nothing on the second device.
TEST_F(CloudSaveTwoDevices, ACloudCopyThatDoesNotReadChangesNothing) {
    bool saved = false;
    social->saveData([&](eSocialResult) { saved = true; }, {'n', 'o', 't', ' ', 'a', ' ', 'b', 'l', 'o', 'b'});
    ASSERT_TRUE(h.runUntil([&] { return saved; }, 20));
    db<UserAltarDB>(eDB::Altar)->increaseExp(12);
    const auto before = snapshot(*m);
    std::vector<uint8_t> blob;
    social->loadData([&](eSocialResult r, const std::vector<uint8_t>& data) {
        EXPECT_EQ(r, eSocialResult::Success) << "the service returns what it holds";
        blob = data;
    });
    ASSERT_TRUE(h.runUntil([&] { return !blob.empty(); }, 20));
    engine::testing::LogCapture log;
    EXPECT_FALSE(m->setCloudData(blob));
    EXPECT_EQ(snapshot(*m), before);
    EXPECT_TRUE(log.contains("nothing was changed"));
}
