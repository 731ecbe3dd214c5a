// The building level-up sequence through the real canvas, with the play
// scene's cut scenes: the house is built from its upgrade tab, the level-up
// window is tapped away, and the fade-out hides the house window while the
// island plays the building's cut scene at normal speed; the fade-in brings
// back that same window, blurred, with game time stopped, even with other
// windows opened over it meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/tables/HouseTable.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/scene/templates/PlayCutScenes.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/keys/eTutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/world/camera/CameraController.h"
#include "tests/support/PlayFixture.h"

namespace {

const std::string kUpgrade = "RootCanvas/UIHouseWindow/Panel/Pages/Page2/UpgradePanel/Info/NeedItemPanel/UpgradeButton";

// The name of the cut scene playing, "" between them.
std::string playing() {
    CutScene* c = GameCutSceneManager::instance()->curCutScene();
    return c && GameCutSceneManager::instance()->isPlaying() ? c->entity()->name() : "";
}

// Runs until the fade-in has played and the sequence is over.
bool runThroughFadeIn(engine::testing::Harness& h) {
    bool fadeInSeen = false;
    return h.runUntil(
        [&] {
            fadeInSeen |= playing() == "CutSceneFadeIn";
            return fadeInSeen && !GameCutSceneManager::instance()->isPlaying();
        },
        2400);
}

// A player past the tutorials (no step covers the house window), the play scene's cut scenes,
// and the house's next row paid for in full; the house window open on its upgrade tab.
engine::Ref<UIHouseWindow> houseReadyToUpgrade(gametest::PlayFixture& f, int& nextId) {
    auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
    tutorials->completeAll();
    tutorials->checkAllCompleted();
    // The stand-in play scene gets the game's cut scenes, registered as the play scene registers them.
    PlayCutScenes::build(*engine::activeScene());
    GameCutSceneManager::instance()->initialize();
    EXPECT_NE(GameCutSceneManager::instance()->find("CutSceneBuildHouse"), nullptr);

    // The house's next row, paid for in full: it has a cut scene of its own.
    auto* houseDb = DBHelper::getDB<UserHouseDB>(eDB::House);
    nextId = houseDb->tableId() <= 0
                 ? 1
                 : GameTableManager::instance()->getRow<HouseRow>(eTable::House, houseDb->tableId())->nextId;
    EXPECT_GT(nextId, 0);
    const HouseRow* next = GameTableManager::instance()->getRow<HouseRow>(eTable::House, nextId);
    EXPECT_GT(next->cutsceneLinkId, 0);
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    for (size_t i = 0; i < next->needItemLinkIds.size(); ++i)
        items->setCount(next->needItemLinkIds[i], next->needItemCounts[i]);
    DBHelper::getDB<UserAltarDB>(eDB::Altar)->setLevel(next->needUserLevel);

    engine::Ref<UIHouseWindow> house(WindowHelper::openHouseWindow(nullptr));
    f.seconds(0.6f);
    EXPECT_TRUE(f.h.tap("RootCanvas/UIHouseWindow/Panel/Tabs/Tab2"));
    f.seconds(0.6f);
    return house;
}

}  // namespace

TEST(LevelUpSequence, TheFadeInShowsAgainTheWindowTheFadeOutHidEvenUnderAnother) {
    gametest::PlayFixture f{gametest::kShipped};
    ASSERT_NE(f.scene, nullptr);
    auto* houseDb = DBHelper::getDB<UserHouseDB>(eDB::House);
    int nextId = 0;
    engine::Ref<UIHouseWindow> house = houseReadyToUpgrade(f, nextId);
    ASSERT_TRUE(house);
    ASSERT_TRUE(f.h.tap(kUpgrade));
    f.h.runFrames(2);
    ASSERT_EQ(houseDb->tableId(), nextId);
    ASSERT_TRUE(f.ui()->isOpenedByPath(eWindow::BuildingLevelUpWindow));
    f.seconds(2.f);  // its animation lets the player close it
    f.tapBackdrop();

    // Frame by frame: the cut scenes in the order they play, and what the house window and game time do.
    std::vector<std::string> order;
    bool hiddenDuringBuild = false, timeRanDuringBuild = false, openedOver = false;
    engine::Ref<UIGameWindow> over;
    const bool ended = f.h.runUntil(
        [&] {
            const std::string now = playing();
            if (!now.empty() && (order.empty() || order.back() != now)) order.push_back(now);
            if (now == "CutSceneBuildHouse") {
                hiddenDuringBuild |= !house->entity()->activeSelf();
                timeRanDuringBuild |= engine::Time::timeScale() == 1.f;
                if (!openedOver) {
                    // Another window comes over the hidden one while the island plays.
                    over = engine::Ref<UIGameWindow>(WindowHelper::openToastWindow("A new house!", nullptr, 30.f));
                    openedOver = true;
                }
            }
            return now == "CutSceneFadeIn";
        },
        1200);
    ASSERT_TRUE(ended) << "cut scenes seen: " << order.size();
    EXPECT_EQ(order, (std::vector<std::string>{"CutSceneFadeOut", "CutSceneBuildHouse", "CutSceneFadeIn"}));
    EXPECT_TRUE(hiddenDuringBuild);
    EXPECT_TRUE(timeRanDuringBuild);
    ASSERT_TRUE(over) << "a window lies over the house window as the fade-in begins";
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
    // The fade-in's first frame: the house window is back, blurred, with game time stopped.
    EXPECT_TRUE(house->entity()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(f.camera->isActiveBlur());
    ASSERT_TRUE(f.h.runUntil([] { return !GameCutSceneManager::instance()->isPlaying(); }, 1200));
    EXPECT_TRUE(house->entity()->activeSelf());
}

// The player closes the house window while the fade-out plays: the fade-in does not bring
// back a closed window (it would take no tap and no back key) nor stop game time.
TEST(LevelUpSequence, AWindowClosedDuringTheFadeOutStaysClosedAndTimeGoesOn) {
    gametest::PlayFixture f{gametest::kShipped};
    ASSERT_NE(f.scene, nullptr);
    int nextId = 0;
    engine::Ref<UIHouseWindow> house = houseReadyToUpgrade(f, nextId);
    ASSERT_TRUE(house);
    ASSERT_TRUE(f.h.tap(kUpgrade));
    f.h.runFrames(2);
    ASSERT_TRUE(f.ui()->isOpenedByPath(eWindow::BuildingLevelUpWindow));
    f.seconds(2.f);
    f.tapBackdrop();
    ASSERT_TRUE(f.h.runUntil([] { return playing() == "CutSceneFadeOut"; }, 600));
    ASSERT_TRUE(f.h.tap("RootCanvas/UIHouseWindow/Panel/CloseButton"));

    ASSERT_TRUE(runThroughFadeIn(f.h));
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIHouseWindow::kPath));
    EXPECT_FALSE(house && house->entity()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(f.camera->isActiveBlur());
}

// The same with the farm, whose fade-in starts the farm's tutorial: with the farm window closed the
// tutorial, which rings that window's buttons, does not start over a window without them. Nor does
// it when the player set the first pen to work during the fade-out: its first step rings that pen's
// work button, gone then, and would let nothing else take a press.
TEST(LevelUpSequence, TheFarmTutorialWaitsForTheFarmWindowToComeBack) {
    enum class During { Nothing, Close, Work };
    for (const During during : {During::Nothing, During::Close, During::Work}) {
        const bool closeIt = during == During::Close;
        const bool tutorial = during == During::Nothing;
        SCOPED_TRACE(closeIt                    ? "farm window closed during the fade-out"
                     : during == During::Work ? "first pen set to work during the fade-out"
                                              : "farm window left open");
        gametest::PlayFixture f{gametest::kShipped};
        ASSERT_NE(f.scene, nullptr);
        auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
        std::vector<int> ids;
        for (const auto& [id, t] : tutorials->tutorials())
            if (id / 1000 != static_cast<int>(eTutorial::FarmAnimal) / 1000) ids.push_back(id);
        for (int id : ids) tutorials->complete(id);
        ASSERT_FALSE(tutorials->isCompleted(static_cast<int>(eTutorial::FarmAnimal)));
        PlayCutScenes::build(*engine::activeScene());
        GameCutSceneManager::instance()->initialize();
        DBHelper::getDB<UserItemDB>(eDB::Item)->setCount(1, 10000);
        DBHelper::getDB<UserAltarDB>(eDB::Altar)->setLevel(5);
        ASSERT_EQ(DBHelper::getDB<UserFarmDB>(eDB::Farm)->tableId(), 0);

        engine::Ref<UIFarmWindow> farm(WindowHelper::openFarmWindow(nullptr));
        ASSERT_TRUE(farm);
        f.seconds(0.6f);
        ASSERT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/Tabs/Tab1"));
        f.seconds(0.6f);
        ASSERT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/Pages/Page1/UpgradePanel/Info/NeedItemPanel/UpgradeButton"));
        f.h.runFrames(2);
        ASSERT_EQ(DBHelper::getDB<UserFarmDB>(eDB::Farm)->tableId(), 1);
        f.seconds(2.f);
        f.tapBackdrop();
        ASSERT_TRUE(f.h.runUntil([] { return playing() == "CutSceneFadeOut"; }, 600));
        if (closeIt) {
            ASSERT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/CloseButton"));
        }
        if (during == During::Work) {
            ASSERT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/Tabs/Tab0"));
            f.h.runFrames(2);
            ASSERT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/Pages/Page0/AnimalList/UIAnimalLayoutGroupItem/WorkButton"));
            f.h.runFrames(2);
        }
        ASSERT_TRUE(runThroughFadeIn(f.h));
        f.seconds(1.f);
        EXPECT_EQ(TutorialManager::instance()->isRunning(), tutorial);
        EXPECT_EQ(f.ui()->isOpenedByPath(UIFarmWindow::kPath), !closeIt);
        if (during == During::Work) {
            // Nothing holds the window: it closes by its cross.
            EXPECT_TRUE(f.h.tap("RootCanvas/UIFarmWindow/Panel/CloseButton"));
            f.seconds(1.f);
            EXPECT_FALSE(f.ui()->isOpenedByPath(UIFarmWindow::kPath));
        }
    }
}
