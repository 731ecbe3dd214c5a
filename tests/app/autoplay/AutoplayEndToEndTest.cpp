// The bot plays the shipped game from a fresh data folder to its first catch, through the
// screen only, and a second run on the same folder goes on from the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayRun.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Preferences.h"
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

namespace {

namespace fs = std::filesystem;

struct Played {
    autoplay::RunResult result;
    std::string output;
    int64_t clockTicks = 0;  // what the run left in its clock file
    bool splashPool = false;
};

// One process of the game, as the launcher starts it, on the shared folder;
// a run with a catch goal ends at that many catches.
Played play(const fs::path& dir, double minutes, uint32_t seed, int catchGoal = 0) {
    Played p;
    engine::testing::Harness h;
    engine::platform::DataFolder::set(dir);
    engine::platform::Preferences::reset();
    GameTableManager::resetInstance();
    TutorialManager::resetInstance();
    DebugSettings::unload();
    GameSettings::unload();
    engine::platform::HeadlessFrontEnd fe;
    autoplay::RunOptions o;
    o.minutes = minutes;
    o.seed = seed;
    // The start-up lists the game's effect pools (the hook's splash among them) on the pool manager.
    o.stopWhen = [&p, catchGoal](const autoplay::Memory& m) {
        if (m.windowsSeen.count("UIPlayWindow") && GamePoolManager::isInstantiated())
            p.splashPool = p.splashPool || GamePoolManager::instance()->existPool(ePool::WaterSplashEffect);
        // The goal is met once the catch is through its window and the bar is back.
        return catchGoal > 0 && m.catches >= catchGoal && m.top == "UIPlayWindow";
    };
    std::ostringstream out;
    p.result = autoplay::runAutoplay(o, fe, out);
    p.output = out.str();
    if (auto text = engine::platform::Files::read(dir / autoplay::kClockFile)) p.clockTicks = std::stoll(*text);
    TLib::Console::reset();
    DebugSettings::unload();
    return p;
}

// The fish the catalogue file holds, as the save inspector decodes it.
std::vector<int> caughtFish(const fs::path& dir) {
    std::vector<int> ids;
    const AESSettings* aes = AESSettings::instance();
    auto text = SaveFile::read(dir / "CatalogDB.sav");
    if (!aes || !text) return ids;
    auto json = SaveFile::decodeText(*text, aes->db().iv, aes->db().key);
    if (!json || !json->contains("fishIds")) return ids;
    for (const auto& id : (*json)["fishIds"]) ids.push_back(id.get<int>());
    return ids;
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
    Played first = play(dir, 5, 1, 1);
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

    Played second = play(dir, 0.25, 2);
    SCOPED_TRACE(second.output);
    EXPECT_EQ(second.result.exitCode, 0) << second.result.reason;
    EXPECT_TRUE(second.result.memory.windowsSeen.count("UIPlayWindow"));
    // The clock goes on from where the first run left it, never back.
    EXPECT_GE(second.clockTicks - first.clockTicks, 15 * 10'000'000LL);
}
