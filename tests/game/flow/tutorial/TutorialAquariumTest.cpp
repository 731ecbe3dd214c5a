// The aquarium's tutorials in the running game, by taps on the real canvas
// over the shipped tables and templates: the aquarium step waits for a fish,
// points at the first fish cell and chains on; the chest-tip step follows the
// closing of the tip window; done, neither comes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/eWindow.h"
#include "tests/support/StartedGame.h"
#include "tests/support/TextFit.h"
#include "tests/support/TutorialTaps.h"

namespace {

constexpr int kFishFarm = 2001;
constexpr int kFishFarmNext = 2002;
constexpr int kFishFarmTip = 12001;
constexpr const char* kPanel = "RootCanvas/UIFishFarmWindow/Panel/Panel";

UserTutorialDB* tutorials() { return DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); }
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
TutorialManager* manager() { return TutorialManager::instance(); }

// The shipped game from its start, on the island, with every tutorial done
// but the aquarium's.
struct AquariumGame : gametest::StartedGame {
    AquariumGame() : StartedGame({.tutorialsLeft = {kFishFarm, kFishFarmNext, kFishFarmTip}}) {}

    UIFishFarmFishLayoutGroupItem* firstCell() const {
        return farmWindow()->uiFishFarmPanel()->uiFishFarmSlots()->fishFarmFishLayoutGroup()->cellAt(0);
    }
    bool leaveAquarium() {
        if (!h.tap(std::string(kPanel) + "/CloseButton")) return false;
        return h.runUntil([&] { return atSea(Fishing::Idle); }, 60 * 30);
    }
    bool stepOpen(int id) { return gametest::stepOpen(h, id); }
    bool tapStep(int id) { return gametest::tapStep(h, id); }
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
    ASSERT_TRUE(g.onIsland);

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
    const engine::Vector3 target = engine::ui::RectTransform::of(cell)->worldCenter();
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
