// The bot plays the shipped game from a fresh data folder to its first catch, through the
// screen only, and a second run on the same folder goes on from the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayRun.h"
#include "engine/json/Schema.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Resources.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/ePool.h"
#include "game/data/save/SaveFile.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "tests/support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    autoplay::RunResult result;
    std::string output;
    int64_t clockTicks = 0;  // what the run left in its clock file
    bool splashPool = false;
};

// One process of the game, as the launcher starts it, on the shared folder;
// a run with a goal ends once the bot's memory meets it.
// The screen is the design's 1920 x 1080 unless a size is given.
Played play(const fs::path& dir, double minutes, uint32_t seed, std::function<bool(const autoplay::Memory&)> goal,
            std::pair<int, int> screen = {engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight}) {
    Played p;
    engine::testing::Harness h;
    engine::Screen::setSize(screen.first, screen.second);
    gametest::freshProcess(dir);
    engine::platform::HeadlessFrontEnd fe;
    autoplay::RunOptions o;
    o.minutes = minutes;
    o.seed = seed;
    // The start-up lists the game's effect pools (the hook's splash among them) on the pool manager.
    o.stopWhen = [&p, goal](const autoplay::Memory& m) {
        if (m.windowsSeen.count("UIPlayWindow") && GamePoolManager::isInstantiated())
            p.splashPool = p.splashPool || GamePoolManager::instance()->existPool(ePool::WaterSplashEffect);
        return goal && goal(m);
    };
    std::ostringstream out;
    p.result = autoplay::runAutoplay(o, fe, out);
    p.output = out.str();
    if (auto text = engine::platform::Files::read(dir / autoplay::kClockFile)) p.clockTicks = std::stoll(*text);
    TLib::Console::reset();
    DebugSettings::unload();
    return p;
}

// A run with a catch goal ends once that catch is through its window and the bar is back.
std::function<bool(const autoplay::Memory&)> catches(int goal) {
    return [goal](const autoplay::Memory& m) { return m.catches >= goal && m.top == "UIPlayWindow"; };
}

// A database file as the save inspector decodes it; null when absent or unreadable.
engine::json::Json decoded(const fs::path& file) {
    const AESSettings* aes = AESSettings::instance();
    auto text = SaveFile::read(file);
    if (!aes || !text) return nullptr;
    auto json = SaveFile::decodeText(*text, aes->db().iv, aes->db().key);
    return json ? *json : engine::json::Json(nullptr);
}

void encoded(const fs::path& file, const engine::json::Json& json) {
    const AESSettings* aes = AESSettings::instance();
    ASSERT_NE(aes, nullptr);
    ASSERT_TRUE(SaveFile::write(file, SaveFile::encodeText(json.dump(), aes->db().iv, aes->db().key), false)) << file;
}

// The fish the catalogue file holds.
std::vector<int> caughtFish(const fs::path& dir) {
    std::vector<int> ids;
    const engine::json::Json json = decoded(dir / "CatalogDB.sav");
    if (!json.is_object() || !json.contains("fishIds")) return ids;
    for (const auto& id : json["fishIds"]) ids.push_back(id.get<int>());
    return ids;
}

long long itemCount(const engine::json::Json& items, int id) {
    const std::string key = std::to_string(id);
    if (!items.is_object() || !items.contains("items") || !items["items"].contains(key)) return 0;
    return items["items"][key]["count"].get<long long>();
}

int saveFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".sav";
    return n;
}

}  // namespace

TEST(AutoplayEndToEnd, PlaysFromAFreshFolderAndASecondRunGoesOn) {
    engine::testing::Harness owner;  // owns the folder both runs share
    const fs::path dir = owner.dataDir() / "game";
    fs::create_directories(dir);

    // The first catch comes within a few minutes: a boat built, a sail out, casts until a fish bites.
    Played first = play(dir, 5, 1, catches(1));
    SCOPED_TRACE(first.output);
    EXPECT_EQ(first.result.exitCode, 0) << first.result.reason;
    EXPECT_EQ(first.result.reason, "reached its goal");
    EXPECT_EQ(first.output.find("FAILED"), std::string::npos);
    EXPECT_NE(first.output.find("autoplay: summary: "), std::string::npos);
    const autoplay::Memory& m = first.result.memory;
    EXPECT_GE(m.catches, 1);
    EXPECT_TRUE(m.windowsSeen.count("UISuccessWindow"));
    // What the bot saw caught is what the save holds.
    EXPECT_FALSE(caughtFish(dir).empty());
    EXPECT_TRUE(m.windowsSeen.count("UIPlayWindow"));
    // The play bar was reached and the bot asked to sail: a fresh game has no
    // boat yet (the marina builds the first), so the need-a-boat toast answers.
    EXPECT_TRUE(m.windowsSeen.count("UIToastWindow"));
    EXPECT_TRUE(first.splashPool);
    EXPECT_GT(saveFiles(dir), 20);
    ASSERT_GT(first.clockTicks, 0);

    Played second = play(dir, 0.25, 2, nullptr);
    SCOPED_TRACE(second.output);
    EXPECT_EQ(second.result.exitCode, 0) << second.result.reason;
    EXPECT_TRUE(second.result.memory.windowsSeen.count("UIPlayWindow"));
    // The clock goes on from where the first run left it, never back.
    EXPECT_GE(second.clockTicks - first.clockTicks, 15 * 10'000'000LL);
}

namespace {

// Every tutorial done and a boat at the marina: the island, ready to sail.
void seaworthyGame(const fs::path& dir) {
    engine::json::Json tutorials = engine::json::Json::object();
    auto table = engine::Resources::loadText("Table/TutorialTable");
    ASSERT_TRUE(table);
    for (const auto& row : engine::json::Json::parse(table->text))
        tutorials[std::to_string(row["id"].get<int>())] = {{"isComplete", true}};
    encoded(dir / "TutorialDB.sav", {{"isInitialized", true}, {"tutorials", tutorials}});
    encoded(dir / "BoatDB.sav",
            {{"isInitialized", true}, {"equipId", 1}, {"boats", {{"1", {{"workTime", nullptr}, {"acquired", true}}}}}});
    encoded(dir / "MarinaDB.sav", {{"isInitialized", true}, {"tableId", 1}});
}

// A game some way in, as the save files hold it: every tutorial done, level 5,
// a boat, a few fish in the hold, and gold, fish stones, materials and farm
// goods enough for every errand of one stay on the island.
void prepareFolder(const fs::path& dir) {
    seaworthyGame(dir);
    if (::testing::Test::HasFatalFailure()) return;
    engine::json::Json items = engine::json::Json::object();
    for (auto [id, count] : std::vector<std::pair<int, int>>{
             {1, 50000}, {2, 40}, {1001, 30}, {1002, 30}, {1003, 30}, {2001, 10}, {2002, 10}, {2003, 10}})
        items[std::to_string(id)] = {{"itemId", id}, {"count", count}};
    encoded(dir / "ItemDB.sav", {{"isInitialized", true}, {"items", items}});
    encoded(dir / "AltarDB.sav", {{"isInitialized", true}, {"altarId", 5}, {"exp", 1}});
    encoded(dir / "HouseDB.sav", {{"isInitialized", true}, {"tableId", 1}});
    encoded(dir / "CarryDB.sav",
            {{"isInitialized", true}, {"carries", {{{"fishId", 1}}, {{"fishId", 2}}, {{"fishId", 1}}}}});
}

void stayRunsEveryErrand(std::pair<int, int> screen, bool drags) {
    engine::testing::Harness owner;
    const fs::path dir = owner.dataDir() / "game";
    fs::create_directories(dir);
    prepareFolder(dir);
    if (::testing::Test::HasFatalFailure()) return;

    // The stay is over once the bot taps the go button after its errands.
    Played p = play(dir, 4, 3, [](const autoplay::Memory& m) { return m.lastSailAt >= 0; }, screen);
    SCOPED_TRACE(p.output);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.reason;
    EXPECT_EQ(p.result.reason, "reached its goal");
    EXPECT_EQ(p.result.memory.islandDrags > 0, drags) << p.result.memory.islandDrags;
    const auto& seen = p.result.memory.windowsSeen;
    for (const char* w : {"UIHouseWindow", "UIFarmWindow", "UIAltarWindow", "UIDecoWindow", "UIFishFarmWindow",
                          "UICarryWindow", "UIMarinaWindow"})
        EXPECT_TRUE(seen.count(w)) << w;

    // The house raised a level, a food cooked into a buff, a costume bought.
    EXPECT_EQ(decoded(dir / "HouseDB.sav").value("tableId", 0), 2);
    const engine::json::Json buffs = decoded(dir / "BuffDB.sav");
    EXPECT_TRUE(buffs.contains("timeBuffs") && !buffs["timeBuffs"].empty()) << buffs.dump();
    const engine::json::Json costumes = decoded(dir / "CharacterDB.sav");
    EXPECT_TRUE(costumes.contains("characters") && costumes["characters"].size() >= 2) << costumes.dump();
    // The farm built and an animal set to work.
    EXPECT_GE(decoded(dir / "FarmDB.sav").value("tableId", 0), 1);
    const engine::json::Json animals = decoded(dir / "FarmAnimalDB.sav");
    EXPECT_TRUE(animals.contains("animals") && !animals["animals"].empty()) << animals.dump();
    // The altar's exchange took fish stones; the aquarium holds a fish from the hold.
    const engine::json::Json items = decoded(dir / "ItemDB.sav");
    EXPECT_LT(itemCount(items, 2), 40) << items.dump();
    int inAquarium = 0;
    const engine::json::Json farms = decoded(dir / "FishFarmDB.sav");
    if (farms.contains("fishFarms"))
        for (const auto& [id, farm] : farms["fishFarms"].items())
            for (const auto& slot : farm["slots"]) inAquarium += slot.value("fishId", 0) > 0;
    EXPECT_GE(inAquarium, 1) << farms.dump();
}

}  // namespace

// From a prepared folder the first stay on the island runs every errand through the
// screen, and the save files show what each did. On the design's wide screen every
// building's button is on it; on a 4:3 screen the island's ends lie off it, and the
// buttons of the buildings there are brought on by dragging the island, then tapped.
TEST(AutoplayEndToEnd, AStayOnTheIslandRunsEveryErrand) {
    struct Case {
        int width, height;
        bool drags;
    };
    for (const Case c : {Case{1920, 1080, false}, Case{1440, 1080, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        stayRunsEveryErrand({c.width, c.height}, c.drags);
    }
}

// Online, the game offers adverts: a rare chest's reward comes only for one. The bot
// answers the advert network's consent question, takes the chest's offer (its seeded
// random may leave it a time or two first), watches the advert to its end, closes it,
// and the reward is on the HUD and in the save. Nothing went out to the network.
TEST(AutoplayEndToEnd, WatchesAnAdvertForARareChestAndItsRewardIsPaid) {
    engine::testing::Harness owner;
    const fs::path dir = owner.dataDir() / "game";
    fs::create_directories(dir);
    seaworthyGame(dir);
    constexpr int kRareChest = 1001, kReward = 777;
    encoded(dir / "ChestDB.sav",
            {{"isInitialized", true},
             {"chestDatas", {{{"tableId", kRareChest}, {"itemId", 1}, {"rewardCount", kReward}, {"isOpened", false}}}}});
    if (HasFatalFailure()) return;

    // The gold on the HUD while the chest's window waits; the run ends as the bar comes
    // back after the advert, before any errand on the island.
    long long before = -1;
    Played p = play(dir, 4, 5, [&before](const autoplay::Memory& m) {
        if (m.top == "UIChestWindow" && m.adverts == 0) before = m.gold;
        return m.rewardedAdverts >= 1 && m.top == "UIPlayWindow";
    });
    SCOPED_TRACE(p.output);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.reason;
    EXPECT_EQ(p.result.reason, "reached its goal");
    const autoplay::Memory& m = p.result.memory;
    EXPECT_TRUE(m.windowsSeen.count("UIChestWindow"));
    EXPECT_EQ(m.adverts, 1);
    EXPECT_EQ(m.rewardedAdverts, 1);
    EXPECT_GE(m.advertOffersTaken, 1);
    EXPECT_NE(p.output.find(", adverts 1 (rewarded 1)"), std::string::npos);
    // The reward as the bot read it off the HUD, and as the save holds it.
    ASSERT_GE(before, 0);
    EXPECT_EQ(m.gold, before + kReward);
    EXPECT_EQ(itemCount(decoded(dir / "ItemDB.sav"), 1), before + kReward);
    const engine::json::Json chests = decoded(dir / "ChestDB.sav");
    EXPECT_TRUE(chests.contains("chestDatas") && chests["chestDatas"].empty()) << chests.dump();
    // The consent question was answered through its dialog, and kept.
    EXPECT_TRUE(fs::exists(dir / engine::platform::AdNetwork::kConsentFile));
    EXPECT_EQ(p.result.outsideRequests, 0u);
}
