// The marina, the farm and the altar through the real canvas: a boat built,
// finished while the game is closed and equipped; farm work started,
// shortened by an advert and collected; exchanges at the item maximum; and
// the level-up window of an altar level with its unlock notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/island/UIAltarWindow.h"
#include "game/ui/island/UIExchangeLayoutGroup.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/UILevelUpWindows.h"
#include "game/ui/island/UIMarinaWindow.h"
#include "tests/game/ui/island/IslandFixture.h"

using namespace islandtest;
using engine::platform::AdScript;

namespace {
constexpr int kBoat = 2;  // fixture: needs marina row 2, 1500 gold and 5 wood, 600 s

template <class Cell, class List>
Cell* cellOf(List* list, int index) {
    return list ? dynamic_cast<Cell*>(list->getItemAtDataIndex(index)) : nullptr;
}

ScheduleWork* work(eScheduler kind, int key) { return GameSchedulerManager::instance()->GetScheduleWork(kind, key); }
}  // namespace

TEST(MarinaWindow, ABoatIsBuiltOnceFinishesWhileTheGameIsClosedAndIsThenEquipped) {
    IslandFixture x;
    auto* marina = x.db<UserMarinaDB>(eDB::Marina);
    marina->upgrade();
    auto* w = WindowHelper::openMarinaWindow(nullptr);
    x.f.seconds(0.6f);
    ASSERT_NE(w, nullptr);
    auto* cell = cellOf<UIBoatLayoutGroupItem>(w->uiBoatLayoutGroup(), 1);
    ASSERT_NE(cell, nullptr);
    // Marina row 1 does not reach the boat's row 2: locked, with that row's level.
    EXPECT_EQ(cell->state(), UIBoatLayoutGroupItem::eState::Locked);
    EXPECT_TRUE(cell->m_objLockPanel->activeSelf());
    EXPECT_FALSE(cell->m_btnBuy->entity()->activeSelf());
    // The fixture has no Common stat maximums: the gauges stay empty instead of dividing by zero.
    EXPECT_FLOAT_EQ(cell->m_imgMoveGauge->fillAmount(), 0.f);
    EXPECT_EQ(cell->m_textWorkTime->text(), StringHelper::get(eString::MinuteSec, 10, 0));

    marina->upgrade();
    x.items->setCount(UserItemDB::GoldItemId, 4000);
    x.items->setCount(kWood, 12);
    w->refreshBoatList();
    ASSERT_EQ(cell->state(), UIBoatLayoutGroupItem::eState::ForSale);
    EXPECT_EQ(cell->m_textPrice->text(), "1,500");
    x.tapEntity(cell->m_btnBuy->entity());
    x.f.h.runFrames(2);
    EXPECT_EQ(cell->state(), UIBoatLayoutGroupItem::eState::Building);
    EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), 2500);
    EXPECT_EQ(x.items->getCount(kWood), 7);
    EXPECT_TRUE(cell->m_objWaitPanel->activeSelf());
    EXPECT_FALSE(cell->m_btnBuy->entity()->activeSelf());
    x.f.seconds(1.f);
    EXPECT_EQ(cell->m_textRemainTime->text().substr(0, 3), "9:5");
    // A second tap where the buy button was pays nothing more.
    x.tapEntity(cell->m_objWaitPanel.get());
    x.f.h.runFrames(2);
    EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), 2500);

    // The game closes; twenty minutes later the databases load again.
    auto* manager = UserDatabaseManager::instance();
    manager->saveAllDB();
    GameSchedulerManager::instance()->Dispose();
    x.f.h.advanceClock(engine::TimeSpan::fromSeconds(1200));
    manager->loadAllDB();
    x.f.h.runFrames(2);
    auto* boats = x.db<UserBoatDB>(eDB::Boat);
    ASSERT_TRUE(boats->isAcquired(kBoat));
    w->refreshBoatList();
    EXPECT_EQ(cell->state(), UIBoatLayoutGroupItem::eState::Held);

    // Fish in the hold keep the boat unchanged; an empty hold lets it be equipped.
    auto* carry = x.db<UserCarryDB>(eDB::Carry);
    carry->addFish(1);
    x.tapEntity(cell->m_btnEquip->entity());
    x.f.h.runFrames(2);
    EXPECT_NE(boats->equipId(), kBoat);
    EXPECT_EQ(x.toast(), StringHelper::get(eString::MsgFishnetHasFish));
    carry->removeAllFish();
    x.f.seconds(2.f);
    x.tapEntity(cell->m_btnEquip->entity());
    x.f.h.runFrames(2);
    EXPECT_EQ(boats->equipId(), kBoat);
    EXPECT_EQ(cell->state(), UIBoatLayoutGroupItem::eState::Equipped);
    EXPECT_TRUE(cell->m_equippedPanel->activeSelf());
}

// The scroller is as long as the table's boats: at either end of its scroll
// every card lies inside the view (a content made for more boats than the
// table holds scrolled them all out of sight).
TEST(MarinaWindow, AtEitherEndOfTheScrollEveryBoatCardIsInView) {
    IslandFixture x;
    x.db<UserMarinaDB>(eDB::Marina)->upgrade();
    auto* w = WindowHelper::openMarinaWindow(nullptr);
    x.f.seconds(0.6f);
    ASSERT_NE(w, nullptr);
    auto* list = w->uiBoatLayoutGroup();
    ASSERT_EQ(list->itemCount(), 2);
    auto span = [](engine::Entity* e) {
        engine::Vector3 c[4];
        engine::ui::RectTransform::of(e)->getWorldCorners(c);
        return std::pair{c[0].x, c[2].x};
    };
    for (float end : {1.f, 0.f}) {
        SCOPED_TRACE(end);
        w->m_scrollRect->setHorizontalNormalizedPosition(end);
        x.f.h.runFrames(2);
        const auto view = span(w->m_scrollRect->viewport()->entity());
        for (const auto& cell : list->getItemEnumerator()) {
            const auto card = span(cell->entity());
            EXPECT_GE(card.first, view.first - 0.5f);
            EXPECT_LE(card.second, view.second + 0.5f);
        }
    }
}

TEST(FarmWindow, WorkIsStartedShortenedByAnAdvertAndCollectedWithinTheItemMaximum) {
    struct Case {
        const char* name;
        AdScript::Outcome advert;
        int eggsBefore;  // the egg's maximum is 10; the chick makes 1 in 60 s, an advert cuts 30 s
        bool shortened;
        int eggsAfter;
    };
    const Case cases[] = {
        {"advert watched", AdScript::Outcome::Rewarded, 0, true, 1},
        {"advert skipped", AdScript::Outcome::Skipped, 0, false, 1},
        {"one short of the maximum", AdScript::Outcome::Rewarded, 9, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandFixture x(c.advert);
        x.db<UserFarmDB>(eDB::Farm)->upgrade();
        x.db<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(1);
        x.items->setCount(kEgg, c.eggsBefore);
        auto* w = WindowHelper::openFarmWindow(nullptr);
        x.f.seconds(0.6f);
        ASSERT_NE(w, nullptr);
        auto* cell = cellOf<UIAnimalLayoutGroupItem>(w->uiAnimalLayoutGroup(), 0);
        auto* empty = cellOf<UIAnimalLayoutGroupItem>(w->uiAnimalLayoutGroup(), 1);
        ASSERT_TRUE(cell && empty);
        EXPECT_TRUE(empty->m_objLockPanel->activeSelf());
        EXPECT_EQ(cell->m_textWorkTime->text(), StringHelper::get(eString::MinuteSec, 1, 0));
        ASSERT_TRUE(cell->m_btnWorkButton->activeSelf());
        x.tapEntity(cell->m_btnWorkButton.get());
        x.f.h.runFrames(2);
        ScheduleWork* production = work(eScheduler::MakeIngredient, 1);
        ASSERT_NE(production, nullptr);
        ASSERT_TRUE(cell->m_btnAdsSkipButton->activeSelf());
        x.f.seconds(5.f);
        const double before = production->RemainingTime().totalSeconds();

        x.tapEntity(cell->m_btnAdsSkipButton.get());
        x.f.seconds(0.6f);
        ASSERT_TRUE(x.f.ui()->isOpenedByPath(eWindow::WorkReductionWindow));
        EXPECT_EQ(x.text("UIWorkReductionWindow/Panel/AdsButton/Text"), StringHelper::get(eString::WorkReduction, 0));
        ASSERT_TRUE(x.tap("UIWorkReductionWindow/Panel/AdsButton"));
        x.waitAdvert();
        const auto* animal = x.db<UserFarmAnimalDB>(eDB::FarmAnimal)->getAnimal(1);
        EXPECT_EQ(animal->reductionCount, c.shortened ? 1 : 0);
        EXPECT_EQ(x.f.ui()->isOpenedByPath(eWindow::WorkReductionWindow), !c.shortened);
        const double after = production->RemainingTime().totalSeconds();
        if (c.shortened) {
            EXPECT_NEAR(after, before - 30 - 2.1, 0.5);
            // One shortening per production: the wait face replaces the skip button.
            EXPECT_TRUE(cell->m_objWaitPanel->activeSelf());
            EXPECT_FALSE(cell->m_btnAdsSkipButton->activeSelf());
        } else {
            x.f.tapBackdrop();
        }
        x.f.h.runFrames(400, 0.2f);
        EXPECT_TRUE(animal->isWorkComplete);
        ASSERT_TRUE(cell->m_btnGetButton->activeSelf());
        x.tapEntity(cell->m_btnGetButton.get());
        x.f.h.runFrames(2);
        EXPECT_EQ(x.items->getCount(kEgg), c.eggsAfter);
        EXPECT_FALSE(animal->isWorkComplete);
        EXPECT_TRUE(cell->m_btnWorkButton->activeSelf());
    }
}

TEST(FarmWindow, AtTheItemMaximumNothingStartsAndAFinishedProductWaitsInItsSlot) {
    IslandFixture x;
    x.db<UserFarmDB>(eDB::Farm)->upgrade();
    auto* animals = x.db<UserFarmAnimalDB>(eDB::FarmAnimal);
    animals->upgrade(1);
    x.items->setCount(kEgg, 10);
    auto* w = WindowHelper::openFarmWindow(nullptr);
    x.f.seconds(0.6f);
    auto* cell = cellOf<UIAnimalLayoutGroupItem>(w->uiAnimalLayoutGroup(), 0);
    ASSERT_NE(cell, nullptr);
    x.tapEntity(cell->m_btnWorkButton.get());
    x.f.h.runFrames(2);
    EXPECT_EQ(work(eScheduler::MakeIngredient, 1), nullptr);
    EXPECT_EQ(x.toast(), StringHelper::get(eString::ItemFull));

    // Started below the maximum, then the maximum is reached some other way.
    x.items->setCount(kEgg, 3);
    x.f.seconds(2.f);
    x.tapEntity(cell->m_btnWorkButton.get());
    x.f.h.runFrames(320, 0.2f);
    ASSERT_TRUE(animals->getAnimal(1)->isWorkComplete);
    x.items->setCount(kEgg, 10);
    x.tapEntity(cell->m_btnGetButton.get());
    x.f.h.runFrames(2);
    EXPECT_TRUE(animals->getAnimal(1)->isWorkComplete);
    EXPECT_EQ(x.items->getCount(kEgg), 10);
    EXPECT_EQ(x.toast(), StringHelper::get(eString::ItemFull));
}

TEST(WorkReductionWindow, AProductionThatEndsWhileItIsOpenClosesItWithoutAReduction) {
    IslandFixture x;
    x.db<UserFarmDB>(eDB::Farm)->upgrade();
    auto* animals = x.db<UserFarmAnimalDB>(eDB::FarmAnimal);
    animals->upgrade(1);
    auto* w = WindowHelper::openFarmWindow(nullptr);
    x.f.seconds(0.6f);
    auto* cell = cellOf<UIAnimalLayoutGroupItem>(w->uiAnimalLayoutGroup(), 0);
    x.tapEntity(cell->m_btnWorkButton.get());
    x.f.h.runFrames(280, 0.2f);  // 56 of 60 s
    x.tapEntity(cell->m_btnAdsSkipButton.get());
    x.f.seconds(0.6f);
    ASSERT_TRUE(x.f.ui()->isOpenedByPath(eWindow::WorkReductionWindow));
    x.f.h.runFrames(40, 0.2f);
    EXPECT_TRUE(animals->getAnimal(1)->isWorkComplete);
    x.f.seconds(0.6f);
    EXPECT_FALSE(x.f.ui()->isOpenedByPath(eWindow::WorkReductionWindow));
    EXPECT_EQ(animals->getAnimal(1)->reductionCount, 0);
}

TEST(AltarWindow, ExchangesStepWithinWhatIsHeldAndStopAtTheItemMaximumTakingNothing) {
    IslandFixture x;  // fixture exchange: 200 gold for 1 wood; wood's maximum is 999
    x.items->setCount(UserItemDB::GoldItemId, 2500);
    x.items->setCount(kWood, 990);
    auto* w = dynamic_cast<UIAltarWindow*>(WindowHelper::openAltarWindow(nullptr));
    x.f.seconds(0.6f);
    ASSERT_NE(w, nullptr);
    auto* cell = cellOf<UIExchangeLayoutGroupItem>(w->m_layoutGroup.get(), 0);
    ASSERT_NE(cell, nullptr);
    const std::string path = "UIAltarWindow/Panel/Content/ExchangeList/Viewport/Content/UIExchangeLayoutGroupItem/";
    // +10 to 11 (2200 gold), then +1 held: 12 at once, 13 refused at the first repeat.
    ASSERT_TRUE(x.f.h.press("RootCanvas/" + path + "StepPlusButton"));
    x.f.h.runFrames(1);
    ASSERT_TRUE(x.f.h.release("RootCanvas/" + path + "StepPlusButton"));
    EXPECT_EQ(cell->wantCount(), 11);
    EXPECT_EQ(x.text(path + "Need/Count"), "2200");
    ASSERT_TRUE(x.f.h.press("RootCanvas/" + path + "PlusButton"));
    x.f.seconds(0.2f);
    EXPECT_EQ(cell->wantCount(), 12);  // at once; the repeat waits half a second
    x.f.seconds(1.f);
    x.f.h.release("RootCanvas/" + path + "PlusButton");
    EXPECT_EQ(cell->wantCount(), 12);  // 13 would need 2600
    EXPECT_EQ(x.toast(), StringHelper::get(eString::MsgNotEnoughFishStone));
    x.f.seconds(2.f);  // the toast's backdrop would take the next taps
    ASSERT_TRUE(x.tap(path + "StepMinusButton"));
    EXPECT_EQ(cell->wantCount(), 2);
    ASSERT_TRUE(x.tap(path + "StepMinusButton"));
    EXPECT_EQ(cell->wantCount(), 2);  // 2 - 10 is below zero: refused
    ASSERT_TRUE(x.tap(path + "MinusButton"));
    EXPECT_EQ(cell->wantCount(), 1);
    ASSERT_TRUE(x.tap(path + "StepPlusButton"));
    EXPECT_EQ(cell->wantCount(), 11);

    // Eleven more wood would pass 999: nothing is taken.
    x.f.seconds(2.f);
    ASSERT_TRUE(x.tap(path + "DevoteButton"));
    x.f.h.runFrames(2);
    EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), 2500);
    EXPECT_EQ(x.items->getCount(kWood), 990);
    EXPECT_EQ(x.toast(), StringHelper::get(eString::ItemFull));
    // Nine fit exactly: taken and given, and the quantity returns to 1.
    x.f.seconds(2.f);
    ASSERT_TRUE(x.tap(path + "StepMinusButton"));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(x.tap(path + "PlusButton"));
    ASSERT_EQ(cell->wantCount(), 9);
    ASSERT_TRUE(x.tap(path + "DevoteButton"));
    x.f.h.runFrames(2);
    EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), 700);
    EXPECT_EQ(x.items->getCount(kWood), 999);
    EXPECT_EQ(cell->wantCount(), 1);
    EXPECT_TRUE(x.f.ui()->isOpenedByPath(eWindow::AcquireToastWindow));
}

TEST(LevelUpWindow, AnAltarLevelShowsItsUnlockNotesInTurnAndThenLetsThePlayerClose) {
    IslandFixture x;
    auto* altar = x.db<UserAltarDB>(eDB::Altar);
    altar->setLevel(2);  // Altar row 2 unlocks rows 2 and 3
    auto* w = dynamic_cast<UIAltarLevelUpWindow*>(WindowHelper::openAltarLevelUpWindow(nullptr));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_textLevel->text(), StringHelper::get(eString::LevelUp, 2));
    auto* list = w->m_unlockLayoutGroup.get();
    ASSERT_EQ(list->itemCount(), 2);
    auto* note = dynamic_cast<UIUnlockLayoutGroupItem*>(list->getItemAtDataIndex(0));
    auto* second = dynamic_cast<UIUnlockLayoutGroupItem*>(list->getItemAtDataIndex(1));
    ASSERT_TRUE(note && second);
    EXPECT_EQ(note->m_textUnlock->text(), StringHelper::get(1602, 3));  // formatted with its argument
    EXPECT_FLOAT_EQ(note->m_cgContent->alpha(), 0.f);
    EXPECT_FLOAT_EQ(second->m_cgContent->alpha(), 0.f);
    x.f.seconds(0.4f);
    // While the animation runs the screen block takes every touch.
    EXPECT_TRUE(w->screenBlock()->activeSelf());
    x.f.tapBackdrop();
    x.f.seconds(0.5f);
    EXPECT_TRUE(x.f.ui()->isOpenedByPath(eWindow::AltarLevelUpWindow));
    // The first note from 0.6 s, rising as it fades in; the second 0.3 s later.
    EXPECT_GT(note->m_cgContent->alpha(), 0.2f);
    EXPECT_LT(note->m_cgContent->alpha(), 0.4f);
    EXPECT_LT(second->m_cgContent->alpha(), note->m_cgContent->alpha() - 0.2f);
    EXPECT_LT(engine::ui::RectTransform::of(note->m_cgContent->entity())->anchoredPosition().y, 0.f);
    x.f.seconds(1.2f);
    EXPECT_FLOAT_EQ(note->m_cgContent->alpha(), 1.f);
    EXPECT_GT(second->m_cgContent->alpha(), 0.8f);
    EXPECT_NEAR(engine::ui::RectTransform::of(note->m_cgContent->entity())->anchoredPosition().y, 0.f, 0.01f);
    EXPECT_FALSE(w->screenBlock()->activeSelf());
    x.f.tapBackdrop();
    x.f.seconds(0.6f);
    EXPECT_FALSE(x.f.ui()->isOpenedByPath(eWindow::AltarLevelUpWindow));
}
