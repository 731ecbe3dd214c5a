// A new game from a fresh data folder plays its first tutorial chains the way
// a player does: taps on each step's block and on the highlighted buttons,
// through the real canvas, over the shipped tables and templates. Skip-all
// reloads the play scene with every tutorial done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/time/TimeStop.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/tables/TutorialTable.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/play/PlayTutorialGate.h"
#include "game/ui/play/UIPlayBottom.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/camera/CameraMoveArea.h"
#include "game/world/land/LandBuildings.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"
#include "tests/support/EntityTaps.h"
#include "tests/support/StartedGame.h"
#include "tests/support/TextFit.h"
#include "tests/support/TutorialTaps.h"

namespace {

using eCase = PlayStateMachine::eCase;

UserTutorialDB* tutorials() { return DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); }
TutorialManager* manager() { return TutorialManager::instance(); }
int currentId() { return manager()->current() ? manager()->current()->tutorialId() : 0; }

using gametest::playScene;

// The game as the launcher starts it, up to the island, a new player's.
struct FreshGame : gametest::StartedGame {
    explicit FreshGame(gametest::StartOptions options = {.tutorialsDone = false}) : StartedGame(std::move(options)) {}

    bool stepOpen(int id, int maxFrames = 60 * 20) { return gametest::stepOpen(h, id, maxFrames); }
    bool tapStep(int id) { return gametest::tapStep(h, id); }
    // A player's press on the button the step highlights.
    bool pressTarget(int id) {
        if (!stepOpen(id)) return false;
        const TutorialRow* row = manager()->current()->tutorialRow();
        TutorialTagListener* l = manager()->getTagListener(row->tagName);
        return l && h.tap(gametest::entityPath(l->entity()));
    }
};

// Where the island camera stands on the marina: its button anchor, within the camera's scroll area.
float cameraXAtMarina() {
    const float x = MapManager::instance()->landFieldMap()->marina()->buttonDummy()->position().x;
    CameraMoveArea* area = playScene()->m_landCameraMoveArea.get();
    return std::clamp(x, area->xMin(), area->xMax());
}

}  // namespace

TEST(TutorialPlay, ANewGamePlaysTheIslandBoatAndSeaTutorialsByTaps) {
    FreshGame g;
    ASSERT_TRUE(g.onIsland);
    // The welcome, then the marina: the camera goes to it and its button is highlighted.
    ASSERT_TRUE(g.tapStep(1));
    ASSERT_TRUE(g.tapStep(2));
    ASSERT_TRUE(g.stepOpen(3));
    EXPECT_NEAR(playScene()->landCameraDummy()->position().x, cameraXAtMarina(), 0.01f);
    const std::string marinaButton = "LandObjectsPanel/MarinaButton";
    const std::string targetPath =
        gametest::entityPath(manager()->getTagListener(manager()->current()->tutorialRow()->tagName)->entity());
    EXPECT_NE(targetPath.find(marinaButton), std::string::npos) << targetPath;
    ASSERT_TRUE(g.pressTarget(3));
    // The press opened the marina, whose boat tutorial builds and equips the first boat.
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->isOpenedByPath(eWindow::MarinaWindow); }, 120));
    ASSERT_TRUE(g.tapStep(101));
    ASSERT_TRUE(g.pressTarget(102));
    ASSERT_TRUE(g.tapStep(103));
    ASSERT_TRUE(g.pressTarget(104));
    ASSERT_TRUE(g.tapStep(105));
    ASSERT_TRUE(g.h.runUntil([] { return !manager()->isRunning(); }, 120));
    for (int id : {1, 2, 3, 101, 102, 103, 104, 105}) EXPECT_TRUE(tutorials()->isCompleted(id)) << id;
    EXPECT_EQ(DBHelper::getDB<UserBoatDB>(eDB::Boat)->equipId(), 1);
    // The marina window blurs the view: game time stays stopped under it after the steps.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(engine::TimeStop::holders(), std::vector<std::string>{"Blur"});
    // The sea's chain waits for the sea; the HUD still hides what its tutorials gate.
    EXPECT_FALSE(playTutorialDone(205));
    EXPECT_FALSE(playTutorialDone(401));

    // At sea (the map window's sail is another window's): the boat is steered
    // right by holding the sea, then the fishing button is shown and rung.
    auto* marinaWindow = GameUIManager::instance()->getWindowByPath<UIGameWindow>(eWindow::MarinaWindow);
    engine::Entity* close = nullptr;
    for (auto* b : marinaWindow->entity()->getComponentsInChildren<engine::ui::Button>())
        if (b->entity()->name() == "CloseButton") close = b->entity();
    ASSERT_NE(close, nullptr);
    // The equip toast goes first.
    ASSERT_TRUE(g.h.runUntil([&] { return gametest::reachesCentre(close); }, 60 * 5));
    ASSERT_TRUE(g.h.tap(gametest::entityPath(close)));
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->windowCount() < 2; }, 120))
        << testing::PrintToString(GameUIManager::instance()->navigation());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    const MapRow* map = GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1);
    ASSERT_NE(map, nullptr);
    SceneHelper::moveFishingMapFromPlayScene(map, true);
    ASSERT_TRUE(g.tapStep(201));
    ASSERT_TRUE(g.stepOpen(202));
    UIPlayWindow* hud = GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath);
    engine::Entity* fishingButton = hud->uiPlayBottom()->uiPlayFishingButton()->entity();
    EXPECT_FALSE(fishingButton->activeSelf());
    // Held on the sea's right half; a press while the map's entry toast still shows is
    // not taken, so the player presses again.
    const engine::Vector2 right{1600, 540};
    bool steered = false;
    for (int attempt = 0; attempt < 5 && !steered; ++attempt) {
        g.h.pointerDown(right);
        steered = g.h.runUntil([] { return tutorials()->isCompleted(202); }, 60 * 3);
        g.h.pointerUp(right);
    }
    ASSERT_TRUE(steered);
    EXPECT_GE(playScene()->fishingMgr()->player()->position().x, MoveTutorial::kTargetX);
    ASSERT_TRUE(g.tapStep(203));
    ASSERT_TRUE(g.tapStep(204));
    ASSERT_TRUE(g.stepOpen(205));
    // The ring is on the fishing button while it is still hidden; the tap shows it.
    EXPECT_EQ(manager()->getTagListener("FishingButton")->entity(), fishingButton);
    ASSERT_TRUE(g.tapStep(205));
    ASSERT_TRUE(g.h.runUntil([] { return !manager()->isRunning(); }, 120));
    EXPECT_TRUE(fishingButton->activeInHierarchy());
    EXPECT_TRUE(playTutorialDone(205));

    // The first cast: when the hook lands, the reeling step stops time over the line until its OK.
    const std::string button = gametest::entityPath(fishingButton);
    ASSERT_TRUE(g.h.press(button));
    g.h.runFrames(75);
    ASSERT_TRUE(g.h.release(button));
    ASSERT_TRUE(g.stepOpen(301, 60 * 10));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ASSERT_TRUE(g.h.tap(gametest::entityPath(manager()->current()->entity()) + "/Panel/OkButton"));
    ASSERT_TRUE(g.tapStep(302));
    ASSERT_TRUE(g.h.runUntil([] { return !manager()->isRunning(); }, 120));
    EXPECT_TRUE(tutorials()->isCompleted(301));
    EXPECT_TRUE(tutorials()->isCompleted(302));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST(TutorialPlay, TheBuildingStepMovesTheCameraWhileGameTimeIsStopped) {
    FreshGame g;
    ASSERT_TRUE(g.onIsland);
    auto* row = GameTableManager::instance()->getRow<TutorialRow>(eTable::Tutorial, 3);
    row->useTimeStop = true;
    ASSERT_TRUE(g.tapStep(1));
    ASSERT_TRUE(g.tapStep(2));
    ASSERT_TRUE(g.stepOpen(3, 60 * 5));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_NEAR(playScene()->landCameraDummy()->position().x, cameraXAtMarina(), 0.01f);
    ASSERT_TRUE(g.pressTarget(3));
    // The marina's own step comes while the building step closes; wait for that to end.
    ASSERT_TRUE(g.h.runUntil(
        [] { return currentId() == 101 && !engine::World::instance().findByPath("RootCanvas/TutorialClickMarina"); },
        120));
    EXPECT_TRUE(tutorials()->isCompleted(3));
    // The step let go of its own stop; the marina window it opened keeps time stopped under its blur.
    EXPECT_EQ(engine::TimeStop::holders(), std::vector<std::string>{"Blur"});
}

TEST(TutorialPlay, SkipAllReloadsThePlaySceneWithEveryTutorialDone) {
    FreshGame g;
    ASSERT_TRUE(g.onIsland);
    ASSERT_TRUE(g.stepOpen(1));
    const std::string step = gametest::entityPath(manager()->current()->entity());
    ASSERT_TRUE(g.h.tap(step + "/SkipButton"));
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->isOpenedByPath(eWindow::ImageMessageWindow); }, 60));
    g.h.runFrames(40);
    auto* question = GameUIManager::instance()->getWindowByPath<UIGameWindow>(eWindow::ImageMessageWindow);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(g.h.tap(gametest::entityPath(question->entity()) + "/Panel/YesButton"));
    // Through the data-reload scene and back to the island.
    std::vector<std::string> scenes;
    auto loaded = engine::SceneLoader::sceneLoaded().subscribe([&](const std::string& n) { scenes.push_back(n); });
    ASSERT_TRUE(g.h.runUntil(
        [&] {
            PlayScene* play = playScene();
            return !scenes.empty() && scenes.back() == "Play" && play && play->getCurStateCase() == eCase::Land;
        },
        60 * 30));
    engine::SceneLoader::sceneLoaded().unsubscribe(loaded);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "LoadData"), scenes.end());
    g.h.runFrames(120);
    EXPECT_FALSE(manager()->isRunning());
    for (const auto& [id, t] : tutorials()->tutorials()) EXPECT_TRUE(t.isComplete) << id;
    EXPECT_TRUE(playTutorialDone(205));
    EXPECT_TRUE(playTutorialDone(401));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// Two stops of game time over one another: the pause window, opened by a trip
// to the background while the reeling step holds the line, and closed before
// the step ends. Time stays stopped until the step's own end.
TEST(TutorialPlay, ThePauseWindowClosedOverTheReelingStepLeavesTimeStoppedUntilTheStepEnds) {
    // Past every tutorial but the reeling chain, with the first boat.
    FreshGame g{{.tutorialsLeft = {301, 302}}};
    ASSERT_TRUE(g.onIsland);
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    boats->acquire(1);
    boats->equip(1);
    SceneHelper::moveFishingMapFromPlayScene(GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1), true);
    auto fishingButton = [] {
        if (!GameUIManager::instance()->isOpenedByPath(UIPlayWindow::kPath)) return static_cast<engine::Entity*>(nullptr);
        auto* hud = GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath);
        return hud->uiPlayBottom()->uiPlayFishingButton()->entity();
    };
    ASSERT_TRUE(g.h.runUntil(
        [&] {
            PlayScene* play = playScene();
            Player* player = play && play->fishingMgr() ? play->fishingMgr()->player() : nullptr;
            return play && play->getCurStateCase() == eCase::Fishing && player &&
                   player->curStateCase() == FishingStateMachine::eCase::Idle && fishingButton() &&
                   gametest::reachesCentre(fishingButton());
        },
        60 * 30));
    // The cast, pressed again while the map's entry banner still takes the press.
    const std::string button = gametest::entityPath(fishingButton());
    auto state = [] { return playScene()->fishingMgr()->player()->curStateCase(); };
    bool charging = false;
    for (int attempt = 0; attempt < 10 && !charging; ++attempt) {
        ASSERT_TRUE(g.h.press(button));
        g.h.runFrame();
        charging = state() == FishingStateMachine::eCase::ControlPower;
        if (!charging) {
            g.h.release(button);
            g.h.runFrames(30);
        }
    }
    ASSERT_TRUE(charging);
    g.h.runFrames(75);
    ASSERT_TRUE(g.h.release(button));
    ASSERT_TRUE(g.stepOpen(301, 60 * 10));
    Player* player = playScene()->fishingMgr()->player();
    ASSERT_EQ(player->curStateCase(), FishingStateMachine::eCase::Reeling);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    g.h.pause();
    g.h.runFrame();
    g.h.resume();
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->isOpenedByPath(eWindow::PauseWindow); }, 30));
    g.h.runFrames(40);
    ASSERT_TRUE(g.h.tap("RootCanvas/UIPauseWindow/Panel/ResumeButton"));
    g.h.runFrames(2);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::PauseWindow));
    // The step still holds the line: game time stands and the hook with it.
    const engine::Vector3 hook = player->fishHook()->entity()->transform()->position();
    g.h.runFrames(60 * 6);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(player->curStateCase(), FishingStateMachine::eCase::Reeling);
    EXPECT_EQ(player->fishHook()->entity()->transform()->position().y, hook.y);
    EXPECT_EQ(currentId(), 301) << "the pause ended the step's timer";

    ASSERT_TRUE(g.h.tap(gametest::entityPath(manager()->current()->entity()) + "/Panel/OkButton"));
    ASSERT_TRUE(g.tapStep(302));
    ASSERT_TRUE(g.h.runUntil([] { return !manager()->isRunning(); }, 120));
    EXPECT_TRUE(tutorials()->isCompleted(301));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// The farm step rings the farm's button once the island camera has come to
// it. Until that button is pressed, nothing else on the screen takes a press:
// a tap on another building, the bar's menus or the sail-out does nothing, so
// the step cannot be left behind with its ring over the rest of the game. The
// press on the farm opens it and takes the whole step off the screen.
TEST(TutorialPlay, TheFarmStepTakesOnlyTheFarmsButtonAndLeavesNothingBehind) {
    // Past every tutorial but the farm's chain, which an island entry starts.
    FreshGame g{{.tutorialsLeft = {7001, 7002}}};
    ASSERT_TRUE(g.onIsland);
    playScene()->setStateCase(eCase::Land);
    ASSERT_TRUE(g.tapStep(7001));
    ASSERT_TRUE(g.stepOpen(7002, 60 * 5));
    const std::string step = gametest::entityPath(manager()->current()->entity());
    ASSERT_EQ(step, "RootCanvas/TutorialClickFarm");
    engine::Entity* ring = engine::World::instance().findByPath(step + "/BlockCircle");
    ASSERT_TRUE(ring && ring->activeInHierarchy());

    const std::string hud = "RootCanvas/UIPlayWindow/Display/";
    for (const char* elsewhere : {"LandObjectsPanel/MarinaButton", "LandObjectsPanel/HouseButton",
                                  "Bottom/OtherButtons/QuestButton", "Bottom/GoButton"}) {
        SCOPED_TRACE(elsewhere);
        ASSERT_TRUE(g.h.tap(hud + elsewhere));
        g.h.runFrames(30);
        EXPECT_EQ(GameUIManager::instance()->windowCount(), 1)
            << testing::PrintToString(GameUIManager::instance()->navigation());
        EXPECT_EQ(currentId(), 7002);
        EXPECT_EQ(playScene()->getCurStateCase(), eCase::Land);
    }

    ASSERT_TRUE(g.pressTarget(7002));
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->isOpenedByPath(eWindow::FarmWindow); }, 120));
    ASSERT_TRUE(g.h.runUntil([&] { return !engine::World::instance().findByPath(step); }, 120));
    EXPECT_TRUE(tutorials()->isCompleted(7002));
    EXPECT_FALSE(manager()->isRunning());
    // No ring of any step is drawn anywhere.
    for (auto* image : engine::World::instance().findByPath("RootCanvas")->getComponentsInChildren<engine::ui::Image>())
        EXPECT_FALSE(image->entity()->name() == "BlockCircle" && image->entity()->activeInHierarchy())
            << gametest::entityPath(image->entity());
}
