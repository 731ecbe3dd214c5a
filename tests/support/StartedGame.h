#pragma once
// The shipped game started from its first scene as the launcher starts it,
// up to the island: for the tests that play the real thing (its scenes,
// windows and tutorials) through taps on the canvas. Fresh singletons and
// settings over the harness's data folder, offline unless asked (the store
// check answers at once), a look test's font metrics kept. Then, unless the
// test plays them, every tutorial done but the ones it names: a step on
// screen would take the taps and hold the back key.
//
//   gametest::StartedGame g;                                    on the island, past the tutorials
//   gametest::StartedGame g{{.tutorialsDone = false}};          a new player's game
//   struct Game : gametest::StartedGame {                       set-up before the start
//       Game() : StartedGame(later()) { ...; start(); }
//   };
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/platform/Reachability.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/Player.h"
#include "tests/support/FontKeepingHarness.h"

namespace gametest {

// The Play scene when it is the current one.
inline PlayScene* playScene() {
    GameSceneManager* scenes = GameSceneManager::isInstantiated() ? GameSceneManager::instance() : nullptr;
    return scenes ? scenes->tryGetCurrentScene<PlayScene>("Play") : nullptr;
}

struct StartOptions {
    // The network the game sees; unset, the machine's.
    std::optional<engine::platform::NetworkReachability> network = engine::platform::NetworkReachability::NotReachable;
    // Every tutorial completed once on the island, the step it shows taken away; false: a new player's.
    bool tutorialsDone = true;
    // With tutorialsDone, these stay to be played.
    std::set<int> tutorialsLeft = {};
    int maxFrames = 60 * 40;
};

class StartedGame {
    struct Later {
        StartOptions options;
    };

public:
    using eCase = PlayStateMachine::eCase;
    using Fishing = FishingStateMachine::eCase;
    static constexpr const char* kAquariumButton = "RootCanvas/UIPlayWindow/Display/Bottom/OtherButtons/AquariumButton";

    FontKeepingHarness h;
    // Play in its island state came within the frames given.
    bool onIsland = false;

    explicit StartedGame(StartOptions options = {}) : StartedGame(Later{options}) { start(); }
    // The singletons fresh, nothing started: the test sets up what the start must see, then calls start().
    static Later later(StartOptions options = {}) { return Later{std::move(options)}; }
    explicit StartedGame(Later later) : m_options(std::move(later.options)) {
        GameTableManager::resetInstance();
        TutorialManager::resetInstance();
        DebugSettings::unload();
        GameSettings::unload();
        engine::platform::Reachability::setOverride(m_options.network);
    }
    ~StartedGame() {
        engine::platform::Reachability::setOverride(std::nullopt);
        TutorialManager::resetInstance();
        GameTableManager::resetInstance();
        DebugSettings::unload();
        TLib::Console::reset();
        engine::Time::setTimeScale(1);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // Start to the island; whether it came (with a test failure when not).
    bool start() {
        engine::SceneLoader::loadImmediately("Start");
        onIsland = h.runUntil([&] { return inState(eCase::Land); }, m_options.maxFrames);
        EXPECT_TRUE(onIsland) << "the game did not reach the island";
        if (m_options.tutorialsDone) {
            if (auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial)) {
                if (m_options.tutorialsLeft.empty()) tutorials->completeAll();
                for (const auto& [id, t] : tutorials->tutorials())
                    if (!m_options.tutorialsLeft.empty() && !m_options.tutorialsLeft.count(id)) tutorials->complete(id);
            }
            TutorialManager::instance()->Dispose();
        }
        TLib::Console::reset();
        return onIsland;
    }

    PlayScene* play() const { return playScene(); }
    bool inState(eCase c) const {
        PlayScene* p = play();
        return p && p->getCurStateCase() == c;
    }
    // No loading screen runs.
    bool loadingDone() const { return GameUILoadingManager::instance()->loadingCount() == 0; }
    // In the state with its loading screen gone.
    bool settledIn(eCase c) const { return inState(c) && loadingDone(); }
    Player* player() const {
        PlayScene* p = play();
        return p && p->fishingMgr() ? p->fishingMgr()->player() : nullptr;
    }
    // At sea, the loading screen gone, the player in this fishing state.
    bool atSea(Fishing state) const {
        Player* pl = player();
        return settledIn(eCase::Fishing) && pl && pl->curStateCase() == state;
    }
    // Off to a sea, as the map window's sail starts it.
    void sail(int mapId) {
        const MapRow* row = GameTableManager::instance()->getRow<MapRow>(eTable::Map, mapId);
        play()->setStateCase(eCase::MoveFishing, {row});
    }

    UIFishFarmWindow* farmWindow() const {
        return GameUIManager::instance()->getWindowByPath<UIFishFarmWindow>(UIFishFarmWindow::kPath);
    }
    // In the aquarium scene, its window open and done opening.
    bool inAquarium() const {
        GameSceneManager* scenes = GameSceneManager::instance();
        return scenes && scenes->tryGetCurrentScene<FishFarmScene>("FishFarm") && loadingDone() && farmWindow() &&
               !farmWindow()->isRun();
    }
    // To the first sea when on the island, then into aquarium 1 by the play window's button.
    bool enterAquarium() {
        if (inState(eCase::Land)) sail(1);
        if (!h.runUntil([&] { return atSea(Fishing::Idle); }, 60 * 30)) return false;
        if (!h.tap(kAquariumButton)) return false;
        return h.runUntil([&] { return inAquarium(); }, 60 * 30);
    }

private:
    StartOptions m_options;
};

}  // namespace gametest
