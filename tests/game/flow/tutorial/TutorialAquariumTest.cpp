// The aquarium's tutorials in the running game, by taps on the real canvas
// over the shipped tables and templates: the aquarium step waits for a fish,
// points at the first fish cell and chains on; the chest-tip step follows the
// closing of the tip window; done, neither comes back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/eWindow.h"
#include "game/world/rig/Player.h"
#include "tests/support/TextFit.h"

namespace {

using eCase = PlayStateMachine::eCase;
using Fishing = FishingStateMachine::eCase;

constexpr int kFishFarm = 2001;
constexpr int kFishFarmNext = 2002;
constexpr int kFishFarmTip = 12001;
constexpr const char* kPanel = "RootCanvas/UIFishFarmWindow/Panel/Panel";

UserTutorialDB* tutorials() { return DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); }
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
TutorialManager* manager() { return TutorialManager::instance(); }

engine::Vector3 centre(engine::Entity* e) {
    engine::Vector3 c[4];
    engine::ui::RectTransform::of(e)->getWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

// The shipped game from its start, on the island, with every tutorial done
// but the aquarium's.
struct AquariumGame {
    engine::testing::Harness h;
    bool ready = false;

    AquariumGame() {
        GameTableManager::resetInstance();
        TutorialManager::resetInstance();
        DebugSettings::unload();
        GameSettings::unload();
        engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::NotReachable);
        engine::SceneLoader::loadImmediately("Start");
        ready = h.runUntil([&] { return inState(eCase::Land); }, 60 * 30);
        const std::set<int> aquarium{kFishFarm, kFishFarmNext, kFishFarmTip};
        for (const auto& [id, t] : tutorials()->tutorials())
            if (!aquarium.count(id)) tutorials()->complete(id);
        manager()->Dispose();
        TLib::Console::reset();
    }
    ~AquariumGame() {
        engine::platform::Reachability::setOverride(std::nullopt);
        TutorialManager::resetInstance();
        GameTableManager::resetInstance();
        DebugSettings::unload();
    }

    PlayScene* play() const {
        GameSceneManager* scenes = GameSceneManager::instance();
        return scenes ? scenes->tryGetCurrentScene<PlayScene>("Play") : nullptr;
    }
    bool inState(eCase c) const {
        PlayScene* p = play();
        return p && p->getCurStateCase() == c;
    }
    bool loadingDone() const { return GameUILoadingManager::instance()->loadingCount() == 0; }
    bool atSeaIdle() const {
        PlayScene* p = play();
        Player* pl = p && p->fishingMgr() ? p->fishingMgr()->player() : nullptr;
        return inState(eCase::Fishing) && loadingDone() && pl && pl->curStateCase() == Fishing::Idle;
    }
    UIFishFarmWindow* farmWindow() const {
        return GameUIManager::instance()->getWindowByPath<UIFishFarmWindow>(UIFishFarmWindow::kPath);
    }
    bool inAquarium() const {
        GameSceneManager* scenes = GameSceneManager::instance();
        return scenes && scenes->tryGetCurrentScene<FishFarmScene>("FishFarm") && loadingDone() && farmWindow() &&
               !farmWindow()->isRun();
    }
    UIFishFarmFishLayoutGroupItem* firstCell() const {
        return farmWindow()->uiFishFarmPanel()->uiFishFarmSlots()->fishFarmFishLayoutGroup()->cellAt(0);
    }

    // From the sea (sailing there first when on the island) into aquarium 1 by its button.
    bool enterAquarium() {
        if (inState(eCase::Land)) {
            play()->setStateCase(eCase::MoveFishing, {GameTableManager::instance()->getRow<MapRow>(eTable::Map, 1)});
        }
        if (!h.runUntil([&] { return atSeaIdle(); }, 60 * 30)) return false;
        if (!h.tap("RootCanvas/UIPlayWindow/Display/Bottom/OtherButtons/AquariumButton")) return false;
        return h.runUntil([&] { return inAquarium(); }, 60 * 30);
    }
    bool leaveAquarium() {
        if (!h.tap(std::string(kPanel) + "/CloseButton")) return false;
        return h.runUntil([&] { return atSeaIdle(); }, 60 * 30);
    }

    // Frames until step `id` is on screen, faded in, and a tap at the screen's centre reaches it.
    bool stepOpen(int id, int maxFrames = 60 * 10) {
        return h.runUntil(
            [id] {
                auto* t = dynamic_cast<TapTutorial*>(manager()->current());
                if (!t || t->tutorialId() != id || t->isDelay() || t->isTweening() || !t->isDoneTapDelay()) return false;
                for (engine::Entity* e = engine::ui::Input::raycast({960, 540}); e; e = e->parent())
                    if (e == t->entity()) return true;
                return false;
            },
            maxFrames);
    }
    bool tapStep(int id) {
        if (!stepOpen(id)) return false;
        return h.tap(gametest::entityPath(manager()->current()->entity()) + "/Block");
    }
    bool stepsEnd() {
        return h.runUntil([] { return !manager()->isRunning(); }, 120);
    }
    // A window's own close button (the frame's, top right).
    bool tapClose(const std::string& windowPath) {
        auto* window = GameUIManager::instance()->getWindowByPath<UIGameWindow>(windowPath);
        if (!window) return false;
        for (auto* b : window->entity()->getComponentsInChildren<engine::ui::Button>())
            if (b->entity()->name() == "CloseButton") return h.tap(gametest::entityPath(b->entity()));
        return false;
    }
};

}  // namespace

TEST(TutorialAquarium, TheAquariumStepsWaitForAFishPointAtTheFirstCellAndStayDone) {
    AquariumGame g;
    ASSERT_TRUE(g.ready);

    // An empty aquarium asks for nothing.
    ASSERT_EQ(farms()->getFishCount(1), 0);
    ASSERT_TRUE(g.enterAquarium());
    g.h.runFrames(90);
    EXPECT_FALSE(manager()->isRunning());
    ASSERT_TRUE(g.leaveAquarium());

    // With a fish, the aquarium step rings the first fish cell.
    ASSERT_TRUE(farms()->addFish(1, 1, engine::Clock::now()));
    ASSERT_TRUE(farms()->addFish(1, 2, engine::Clock::now()));
    ASSERT_TRUE(g.enterAquarium());
    ASSERT_TRUE(g.stepOpen(kFishFarm));
    auto* focus = dynamic_cast<TapFocusTutorial*>(manager()->current());
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus->listener(), nullptr);
    engine::Entity* cell = g.firstCell()->entity();
    EXPECT_EQ(focus->listener()->entity(), cell);
    const engine::Vector3 ring = focus->blockCircle()->position();
    const engine::Vector3 target = centre(cell);
    EXPECT_NEAR(ring.x, target.x, 1.f);
    EXPECT_NEAR(ring.y, target.y, 1.f);
    EXPECT_GT(focus->blockCircle()->localScale().x, engine::ui::RectTransform::of(cell)->rect().width);

    ASSERT_TRUE(g.tapStep(kFishFarm));
    EXPECT_TRUE(tutorials()->isCompleted(kFishFarm));
    // The back key is the step's, not the aquarium's: it completes the step and the player stays.
    ASSERT_TRUE(g.stepOpen(kFishFarmNext));
    g.h.backKey();
    ASSERT_TRUE(g.stepsEnd());
    g.h.runFrames(30);
    EXPECT_TRUE(g.inAquarium());
    EXPECT_TRUE(tutorials()->isCompleted(kFishFarmNext));
    EXPECT_FALSE(tutorials()->isCompleted(kFishFarmTip)) << "its own chain";

    // The tip window's closing brings the chest-tip step, once.
    ASSERT_TRUE(g.h.tap(std::string(kPanel) + "/TipButton"));
    ASSERT_TRUE(g.h.runUntil([] { return GameUIManager::instance()->isOpenedByPath(eWindow::FishFarmTipWindow); }, 60));
    g.h.runFrames(40);
    EXPECT_FALSE(manager()->isRunning()) << "not while the tip window is open";
    ASSERT_TRUE(g.tapClose(eWindow::FishFarmTipWindow));
    ASSERT_TRUE(g.tapStep(kFishFarmTip));
    ASSERT_TRUE(g.stepsEnd());
    EXPECT_TRUE(tutorials()->isCompleted(kFishFarmTip));
    ASSERT_TRUE(g.h.runUntil([] { return !GameUIManager::instance()->isOpenedByPath(eWindow::FishFarmTipWindow); }, 60));
    ASSERT_TRUE(g.h.tap(std::string(kPanel) + "/TipButton"));
    g.h.runFrames(40);
    ASSERT_TRUE(g.tapClose(eWindow::FishFarmTipWindow));
    g.h.runFrames(90);
    EXPECT_FALSE(manager()->isRunning());

    // Done stays done: a second visit shows no step.
    ASSERT_TRUE(g.leaveAquarium());
    ASSERT_TRUE(g.enterAquarium());
    g.h.runFrames(90);
    EXPECT_FALSE(manager()->isRunning());
}
