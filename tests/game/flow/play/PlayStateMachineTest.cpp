// The play scene after a real start-up: the back key's gating, the first
// area entry after the aquarium, every tenth move back to the island, and
// game time across the cut-scene callbacks and windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "framework/ui/LoadingItem.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/MapTable.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "services/ads/GameAdsManager.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/StartedGame.h"

namespace {

using eCase = gametest::StartedGame::eCase;

// The shipped game from its start, on the island, past the tutorials: a step on screen would hold the back key.
struct PlayGame : gametest::StartedGame {
    // The last window's opening is done.
    void settle() {
        // With no window open the condition holds at once, so this also returns when there is
        // nothing to wait for. The wait ends after its limit of 120 even if the opening still
        // runs, and its result is not passed on.
        h.runUntil(
            [] {
                return !GameUIManager::instance()->getLastWindow<UIGameWindow>() ||
                       !GameUIManager::instance()->getLastWindow<UIGameWindow>()->isRun();
            },
            120);
    }
};

TEST(PlayStates, TheBackKeyReachesTheLastWindowOnlyWhenNothingElseHoldsIt) {
    // Each row puts at most one hold in place, so a window that stays open can be traced to that
    // hold alone.
    enum class Hold { Nothing, Loading, CutScene, Locked, Opening };
    struct Case {
        const char* what;
        Hold hold;
        // Whether one press of the back key is expected to close the window.
        bool closes;
    };
    const Case cases[] = {
        {"a settled window", Hold::Nothing, true},        {"a loading screen runs", Hold::Loading, false},
        {"a cut scene plays", Hold::CutScene, false},     {"the window locks the key", Hold::Locked, false},
        {"its opening still runs", Hold::Opening, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game per row keeps a loading screen or cut scene started by one row from holding
        // the key in the next.
        PlayGame g;
        ASSERT_NE(g.play(), nullptr);
        auto data = std::make_shared<UIGameWindowCreateData>();
        // The lock travels in the creation data, so it has to be set before the window is opened.
        data->lockEscapeKey = c.hold == Hold::Locked;
        UIGameWindow* window = WindowHelper::openCarryWindow(data);
        ASSERT_NE(window, nullptr);
        // The Opening row skips this wait so that the press lands while the window is still
        // opening. The other rows need it, or the opening would be a second reason for the key to
        // be held.
        if (c.hold != Hold::Opening) g.settle();
        if (c.hold == Hold::Loading) {
            auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
            create->container->add(std::make_shared<TLib::Loading::LoadingItemAction>([] {}));
            ASSERT_NE(GameUILoadingManager::instance()->start<UILoadingFade>(eUILoading::Fade, create), nullptr);
        }
        // Queueing the play list does not start it here; the separate play() call does, just
        // before the key is pressed.
        if (c.hold == Hold::CutScene) {
            ASSERT_TRUE(GameCutSceneManager::instance()->addPlayList(3, std::make_shared<GameCutSceneCreateData>()));
            GameCutSceneManager::instance()->play();
        }
        // The name is copied before the press because the window may be gone afterwards, and the
        // raw pointer must not be used then.
        const std::string name = window->entity()->name();
        g.h.backKey();
        // Gives a closing window 60 frames to leave the manager before its name is looked up.
        g.h.runFrames(60);
        const bool open = GameUIManager::instance()->existWindow(name);
        EXPECT_EQ(!open, c.closes);
    }
}

TEST(PlayStates, EveryTenthMoveBackToTheIslandAsksForTheAdvert) {
    PlayGame g;
    ASSERT_NE(g.play(), nullptr);
    std::vector<int> askedAt;
    // Declared outside the loop because the listener captures it by reference and records the
    // number of the move under way when the request arrives.
    int moves = 0;
    auto ads = GameAdsManager::requested().listen([&](eAdsSystem p) {
        // Requests for other advert placements are ignored, so they cannot add entries to the
        // list.
        if (p == eAdsSystem::MoveLand) askedAt.push_back(moves);
    });
    // Counting starts at 1, so the list holds move numbers, not indices. Twenty moves show that
    // the request repeats: 10 and 20 are recorded, nothing between. If the start-up counted as a
    // move, the first entry would be 9.
    for (moves = 1; moves <= 20; ++moves) {
        g.play()->setStateCase(eCase::MoveLand);
        // Each move must settle on the island before the next is requested, so that no two moves
        // overlap.
        ASSERT_TRUE(g.h.runUntil(
            [&] { return g.settledIn(eCase::Land); }, 600));
    }
    EXPECT_EQ(askedAt, (std::vector<int>{10, 20}));
}

TEST(PlayStates, TheIslandsAnglerAndBoatShowOnTheIslandAndGiveWayToTheRigAtSea) {
    PlayGame g;
    ASSERT_NE(g.play(), nullptr);
    LandFieldMap* land = MapManager::instance()->landFieldMap();
    ASSERT_NE(land, nullptr);
    // Reads both flags afresh on each call, the angler first and the boat second.
    auto shown = [&] {
        return std::make_pair(land->character()->entity()->activeInHierarchy(),
                              land->boat()->entity()->activeInHierarchy());
    };
    EXPECT_EQ(shown(), std::make_pair(true, true));
    const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1);
    ASSERT_NE(row, nullptr);
    // The map row goes along as the state's argument and selects the area to fish in.
    g.play()->setStateCase(eCase::MoveFishing, {row});
    ASSERT_TRUE(g.h.runUntil(
        [&] { return g.settledIn(eCase::Fishing); }, 600));
    EXPECT_EQ(shown(), std::make_pair(false, false)) << "a second angler and boat stood beside the rig at sea";
    g.play()->setStateCase(eCase::MoveLand);
    ASSERT_TRUE(g.h.runUntil(
        [&] { return g.settledIn(eCase::Land); }, 600));
    // The return trip checks that the hiding is undone, not just that it happened.
    EXPECT_EQ(shown(), std::make_pair(true, true));
}

TEST(PlayStates, OnlyTheFirstIslandEntryAfterTheAquariumTakesItsDay) {
    PlayGame g;
    ASSERT_NE(g.play(), nullptr);
    // Stays in force until the test ends, and is destroyed before the game because it is declared
    // after it.
    flowtest::ScopedFlowScene aquarium("FishFarm");
    auto* playDB = DBHelper::getDB<UserPlayDB>(eDB::Play);
    ASSERT_NE(playDB, nullptr);
    g.play()->dayController()->setDayEvaluate(0.8f);
    g.h.runFrame();  // the day takes a position on its next step
    g.play()->setStateCase(eCase::MoveFishFarm, {1});
    ASSERT_TRUE(g.h.runUntil(
        [] {
            return GameSceneManager::instance()->isCurrentScene("FishFarm") &&
                   GameSceneManager::instance()->getCurrentScene<GameScene>();
        },
        600));
    // Leaving for the aquarium has stored the day in the play data, which is what the next island
    // entry is compared with.
    EXPECT_NEAR(playDB->prevLandDayEvaluate(), 0.8f, 0.01f);

    GameSceneManager::instance()->loadScene("Play", std::make_shared<PlayLoadSceneData>());
    ASSERT_TRUE(g.h.runUntil([&] { return g.inState(eCase::Land); }, 600));
    g.h.runFrame();
    // Fetched again after the reload, since a pointer taken from the scene before the aquarium
    // would not be this one.
    PlayScene* play = g.play();
    EXPECT_EQ(play->stateRequests().front().state, eCase::Init);
    EXPECT_EQ(play->stateRequests()[1].state, eCase::MoveLand) << "the island was the area before the aquarium";
    EXPECT_NEAR(play->dayController()->dayEvaluate(), 0.8f, 0.01f);
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), "FishFarm");

    // Later entries in the same scene keep the day where it is.
    play->dayController()->setDayEvaluate(0.2f);
    // The day now stands at 0.2 while the stored one was 0.8, so an entry that took the stored day
    // again would show up as 0.8 in the check below.
    play->setStateCase(eCase::MoveLand);
    ASSERT_TRUE(g.h.runUntil(
        [&] { return g.settledIn(eCase::Land); }, 600));
    g.h.runFrame();
    EXPECT_NEAR(play->dayController()->dayEvaluate(), 0.2f, 0.01f);
}

TEST(PlayStates, GameTimeAcrossCutSceneCallbacksAndTheIslandEntry) {
    PlayGame g;
    ASSERT_NE(g.play(), nullptr);
    // The building upgrade's sequence: the fade-out's end resumes game time,
    // the fade-in's start stops it again behind its window.
    std::vector<float> seen;
    auto fadeOut = std::make_shared<GameCutSceneCreateData>();
    // Both callbacks write to the local list by reference, so the cut scenes have to finish before
    // the test returns.
    fadeOut->doneCallback = [&] {
        engine::Time::setTimeScale(1);
        seen.push_back(engine::Time::timeScale());
    };
    auto fadeIn = std::make_shared<GameCutSceneCreateData>();
    fadeIn->initializeCallback = [&] {
        engine::Time::setTimeScale(0);
        seen.push_back(engine::Time::timeScale());
    };
    engine::Time::setTimeScale(0);  // a blurred window stopped the game
    GameCutSceneManager* cuts = GameCutSceneManager::instance();
    // Both lists are queued before the single play() call, so the second follows the first without
    // another start.
    ASSERT_TRUE(cuts->addPlayList(3, fadeOut));
    ASSERT_TRUE(cuts->addPlayList(4, fadeIn));
    cuts->play();
    // The fades run on real time: they play through while game time is stopped.
    ASSERT_TRUE(g.h.runUntil([&] { return !cuts->isPlaying() && cuts->playListCount() == 0; }, 240));
    // The order matters: 1 comes from the end of the first fade and 0 from the start of the
    // second. Swapped callbacks would give 0, 1.
    EXPECT_EQ(seen, (std::vector<float>{1.f, 0.f}));
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the fade-in's start left the game stopped behind the window";

    // Entering the island always gives normal game time back.
    g.play()->setStateCase(eCase::Land);
    // No frame runs between the request and this check, so the time scale must go from 0 to 1
    // within the setStateCase call itself.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
