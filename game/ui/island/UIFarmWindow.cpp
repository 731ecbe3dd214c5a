/*
 * Runs the farm: a list of animal pens, the window with its tabs and upgrade panel, and a small
 * window that shortens a production. The animal database holds what each pen keeps and the
 * scheduler holds the running production, both under the pen's table id. A row reads the two
 * together to choose its face, and its update watches for the end of the work to redraw once. The
 * reduction window reaches the same production by pen id and tells the row through a callback when
 * it is done.
 */
#include "game/ui/island/UIFarmWindow.h"

#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eFarmAnimal.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/keys/eTutorialTag.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/FarmAnimalTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/helper/TimeHelper.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/island/IslandUI.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

using IslandUI::db;
using IslandUI::tables;

namespace {
// The scheduler is tested before it is asked, so a missing one reads as no production.
ScheduleWork* productionWork(int slotId) {
    if (!GameSchedulerManager::isInstantiated()) return nullptr;
    return GameSchedulerManager::instance()->GetScheduleWork(eScheduler::MakeIngredient, slotId);
}

// Null and ended work are treated alike, so callers need no null test of their own.
bool running(ScheduleWork* work) { return work && !work->IsEnd(); }

const FarmAnimalTypeRow* typeRow(int id) { return tables()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, id); }

// A missing tutorial database counts as not done, so the tutorials that depend on it are held
// back.
bool tutorialDone(eTutorial t) {
    auto* tutorials = db<UserTutorialDB>(eDB::Tutorial);
    return tutorials && tutorials->isCompleted(static_cast<int>(t));
}

void runTutorial(eTutorial t) { TutorialManager::instance()->runTutorial(static_cast<int>(t), false); }
}  // namespace

// ---- list ----

void UIAnimalLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    removeAll();
    if (auto* table = tables()->getTable<FarmAnimalTable>(eTable::FarmAnimal)) {
        // The data carries the table row itself, so the pen item needs no second lookup.
        table->forEach([&](int, const FarmAnimalRow* row) {
            auto data = std::make_shared<UIAnimalLayoutGroupItemCreateData>();
            data->farmAnimalRow = row;
            addData(data);
        });
    }
    reload();
}

void UIAnimalLayoutGroupItem::awake() {
    // Parts that are shown together share one entry, so a message such as "buttons is null" means
    // that at least one of the group is unassigned.
    for (auto [ok, name] : {std::pair{m_objDefaultBg && m_objLockBg, "backgrounds"},
                            {static_cast<bool>(m_textName), "m_textName"},
                            {static_cast<bool>(m_imgAnimalIcon), "m_imgAnimalIcon"},
                            {m_btnGetButton && m_btnWorkButton && m_btnAdsSkipButton, "buttons"},
                            {static_cast<bool>(m_objAdsIcon), "m_objAdsIcon"},
                            {static_cast<bool>(m_rectAdsTexts), "m_rectAdsTexts"},
                            {static_cast<bool>(m_textWorkTime), "m_textWorkTime"},
                            {m_imgGetItemIcon && m_textGetCount, "collect face"},
                            {m_imgWorkItemIcon && m_textWorkCount, "start face"},
                            {static_cast<bool>(m_textAdsRemainTime), "m_textAdsRemainTime"},
                            {m_objWaitPanel && m_textRemainTime, "wait panel"},
                            {m_objLockPanel && m_textLevelCondition, "lock panel"},
                            {static_cast<bool>(m_uiMarker), "m_uiMarker"}})
        TLib::Console::assertion(ok, "{0} is null", name);
}

// Used as the key for the animal database, the schedule and the marker alike; 0 stands for no row.
int UIAnimalLayoutGroupItem::slotId() const { return m_farmAnimalRow ? m_farmAnimalRow->id : 0; }

// Null when the database is missing, when the pen holds no animal or when its type has no table
// row, so one test covers all three.
const FarmAnimalTypeRow* UIAnimalLayoutGroupItem::heldType() const {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    return animal ? typeRow(animal->typeId) : nullptr;
}

void UIAnimalLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIAnimalLayoutGroupItemCreateData>(createData);
    // Set before anything below, because slotId() reads it.
    m_farmAnimalRow = data ? data->farmAnimalRow : nullptr;
    // The farm tutorials work the first pen.
    if (slotId() == 1) {
        TutorialTagListener::registerOn(m_btnWorkButton.get(), eTutorialTag::ClickProductEgg);
        TutorialTagListener::registerOn(m_btnAdsSkipButton.get(), eTutorialTag::ClickProductEggSkip);
        TutorialTagListener::registerOn(m_btnGetButton.get(), eTutorialTag::ClickGetEgg);
    }
    if (m_uiMarker) {
        m_uiMarker->setData(eMarkerType::EachFarmItem, {slotId()});
        m_uiMarker->apply();
    }
    refresh();
}

// Puts every face away and then shows the one that fits. A pen without an animal shows the lock
// panel. A pen with one shows its running production, else a finished product to collect, else the
// start button. Running is tested before isWorkComplete, so the collect button does not appear
// while the schedule still counts down.
void UIAnimalLayoutGroupItem::refresh() {
    if (!m_farmAnimalRow) return;
    IslandUI::setActive(m_objAdsIcon.get(), true);
    // All faces are switched off first, so none is left over from the state drawn before.
    for (auto* e : {m_objLockPanel.get(), m_btnWorkButton.get(), m_btnGetButton.get(), m_btnAdsSkipButton.get(),
                    m_objWaitPanel.get(), m_objDefaultBg.get(), m_objLockBg.get()})
        IslandUI::setActive(e, false);
    if (m_imgAnimalIcon) m_imgAnimalIcon->setColor({1, 1, 1, 1});

    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    const FarmAnimalTypeRow* type = nullptr;
    if (animal) {
        IslandUI::setActive(m_objDefaultBg.get(), true);
        if (running(productionWork(slotId()))) {
            // The skip button is offered only while no reduction has been used on this production;
            // after one, the plain wait panel shows the time.
            IslandUI::setActive(animal->reductionCount <= 0 ? m_btnAdsSkipButton.get() : m_objWaitPanel.get(), true);
            // Armed only while the work runs; update calls it once the work has ended, which
            // redraws the pen.
            m_refreshCallback = [self = engine::Ref<UIAnimalLayoutGroupItem>(this)] {
                if (self) self->refresh();
            };
        } else if (animal->isWorkComplete) {
            IslandUI::setActive(m_btnGetButton.get(), true);
            // The collecting tutorial waits until the skipping one is done, which keeps the two in
            // order.
            if (tutorialDone(eTutorial::ProductSkip)) runTutorial(eTutorial::GetEgg);
        } else {
            IslandUI::setActive(m_btnWorkButton.get(), true);
        }
        type = typeRow(animal->typeId);
    } else {
        IslandUI::setActive(m_objLockBg.get(), true);
        IslandUI::setActive(m_objLockPanel.get(), true);
        if (m_imgAnimalIcon) m_imgAnimalIcon->setColor(m_colorIconLock);
        // An empty pen holds no type, so the first type of its table row supplies the name, icon
        // and building requirement.
        type = typeRow(m_farmAnimalRow->firstFarmAnimalTypeId);
        if (type) {
            if (const auto* farm = tables()->findRow<FarmRow>(eTable::Farm, type->needFarmLinkId))
                IslandUI::setText(m_textLevelCondition.get(),
                                  IslandUI::needBuildingText(StringHelper::get(farm->nameLinkId), farm->level));
        }
    }
    // Without a type the face chosen above stays, but the texts and icons keep what they had.
    if (!type) return;
    IslandUI::setText(m_textName.get(), StringHelper::get(type->nameLinkId));
    IslandUI::setSprite(m_imgAnimalIcon.get(), type->iconName);
    const std::string product = ItemTableHelper::getIconName(type->itemLinkId);
    IslandUI::setSprite(m_imgGetItemIcon.get(), product);
    IslandUI::setSprite(m_imgWorkItemIcon.get(), product);
    IslandUI::setText(m_textGetCount.get(), std::to_string(type->workCount));
    IslandUI::setText(m_textWorkCount.get(), std::to_string(type->workCount));
    // A negative work time is shown as zero.
    IslandUI::setText(m_textWorkTime.get(), TimeHelper::durationText(type->workTime > 0 ? type->workTime : 0));
}

// While the work runs, only the time text is rewritten. Once it has stopped, the pending callback
// redraws the pen a single time, so an idle pen costs no refresh each frame.
void UIAnimalLayoutGroupItem::update() {
    if (!m_farmAnimalRow) return;
    ScheduleWork* work = productionWork(slotId());
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    if (running(work) && animal) {
        const std::string left = TimeHelper::timeSpan_MMSS(work->RemainingTime());
        // The same reductionCount test as in refresh, so the time goes to the text of the face
        // that is showing.
        IslandUI::setText(animal->reductionCount <= 0 ? m_textAdsRemainTime.get() : m_textRemainTime.get(), left);
    } else if (!running(work) && m_refreshCallback) {
        // Moved out and cleared before the call, because refresh may arm a new callback, which
        // clearing afterwards would wipe out.
        auto callback = std::move(m_refreshCallback);
        m_refreshCallback = nullptr;
        callback();
    }
}

void UIAnimalLayoutGroupItem::onStartWork() {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    const FarmAnimalTypeRow* type = heldType();
    // Only an idle held animal starts: a running or finished production is not restarted.
    if (!animal || !type || animal->isWorkComplete || running(productionWork(slotId()))) return;
    auto* items = db<UserItemDB>(eDB::Item);
    // Refused only when the stock is already at its maximum. With 99 of 100 held the work still
    // starts, whatever its work count.
    if (items && items->getCount(type->itemLinkId) >= items->getMaxCount(type->itemLinkId)) {
        IslandUI::toast(StringHelper::get(eString::ItemFull));
        return;
    }
    IslandUI::playSound(m_farmAnimalRow->makeSoundResId);
    // Started before refresh, which asks the schedule and the database what to draw.
    animals->startWork(slotId(), engine::Clock::now());
    // Armed here whether or not the schedule already reports the work as running, whereas refresh
    // arms it only when it does. Either way update has something to call afterwards.
    m_refreshCallback = [self = engine::Ref<UIAnimalLayoutGroupItem>(this)] {
        if (self) self->refresh();
    };
    refresh();
}

// Collects a finished product. The item is added before the slot is cleared, and the slot is
// cleared before refresh, so the pen is redrawn in its new state.
void UIAnimalLayoutGroupItem::onGet() {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    const FarmAnimalTypeRow* type = heldType();
    if (!animal || !type || !animal->isWorkComplete) return;
    // No room at all: the product waits in its slot rather than being lost.
    if (IslandUI::roomFor(type->itemLinkId) <= 0) {
        IslandUI::toast(StringHelper::get(eString::ItemFull));
        return;
    }
    const int itemId = type->itemLinkId;
    // The stock's maximum can cut this short: with room for 2 and a work count of 5 the toast
    // shows the 2 that went in, and the slot is cleared all the same.
    const int added = IslandUI::acquireCounted(itemId, type->workCount);
    animals->clearWork(slotId());
    // The same 1 is passed whatever amount was collected; only the second call carries the item
    // id.
    QuestHelper::increaseQuestsValue(eQuestType::FoodIngredient, 1, 0);
    QuestHelper::increaseQuestsValue(eQuestType::FoodIngredientByType, 1, itemId);
    refresh();
    IslandUI::acquireToast(itemId, added);
    if (const auto* item = tables()->findRow<TotalItemRow>(eTable::TotalItem, itemId))
        IslandUI::playSound(item->getSoundResId);
    // Applied after the stock and the slot have changed, so the markers are judged on the new
    // state.
    UIMarkerManager::apply(eMarkerType::EachFarmItem);
    UIMarkerManager::apply(eMarkerType::FarmItems);
    UIMarkerManager::apply(eMarkerType::FarmAll);
    // Only these three products are logged; a product with another id is collected without an
    // event.
    const char* name = itemId == 2001 ? "Egg" : itemId == 2002 ? "Pork" : itemId == 2003 ? "Milk" : nullptr;
    if (name) FirebaseAnalytics::logEvent("EventIngredient", "GetIngredient", name);
}

void UIAnimalLayoutGroupItem::onAdsSkip() {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(slotId()) : nullptr;
    // The same conditions under which refresh shows the skip button, tested again because the work
    // may have ended since it was drawn.
    if (!animal || animal->reductionCount > 0 || !running(productionWork(slotId()))) return;
    auto data = std::make_shared<UIWorkReductionWindowCreateData>();
    data->farmAnimalId = slotId();
    // Taken as it is at opening; the window uses it to choose between the free skip and the
    // advert.
    data->isTutorial = TutorialManager::instance()->isRunning();
    // The window calls this when it finishes. The Ref is tested first, so a row that is gone by
    // then is left alone.
    data->yesCallback = [self = engine::Ref<UIAnimalLayoutGroupItem>(this)] {
        if (self) self->refresh();
    };
    WindowHelper::openWorkReductionWindow(data);
}

// ---- window ----

void UIFarmWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiBuildingUpgradePanel), "m_uiBuildingUpgradePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiAnimalLayoutGroup), "m_uiAnimalLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFarmTab), "m_uiFarmTab is null");
}

void UIFarmWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_uiBuildingUpgradePanel) m_uiBuildingUpgradePanel->initialize(eBuildingType::Farm);
    // The list is built only on the first pass, while the upgrade panel and the tab are set up on
    // every one.
    if (!m_initialize && m_uiAnimalLayoutGroup) {
        m_uiAnimalLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        m_initialize = true;
    }
    if (auto* tab = m_uiFarmTab.get()) {
        tab->initialize();
        auto* farm = db<UserFarmDB>(eDB::Farm);
        // Uses the same test as the lock of the Animal tab: setTab would refuse it while the farm
        // is not built, so the window opens on Upgrade then.
        tab->setTab(static_cast<int>(farm && farm->tableId() > 0 ? eFarmTab::Animal : eFarmTab::Upgrade));
    }
}

void UIFarmWindow::onOpenEventDone() {
    UIGameWindow::onOpenEventDone();
    // The upgrade tutorial is asked for only once the window has finished opening, and only after
    // GoLand is done.
    if (tutorialDone(eTutorial::GoLand)) runTutorial(eTutorial::FarmUpgrade);
}

void UIFarmWindow::Dispose(bool disposing) {
    // Leaving the farm leads on to the quest tutorial once collecting has been learnt; it is asked
    // for before the base class takes the window down.
    if (tutorialDone(eTutorial::GetEgg)) runTutorial(eTutorial::Quest);
    UIGameWindow::Dispose(disposing);
}

UIBuildingTab* UIFarmWindow::uiFarmTab() const { return m_uiFarmTab.get(); }

void UIFarmWindow::refreshTab() {
    if (m_uiFarmTab) m_uiFarmTab->refresh();
}

void UIFarmWindow::refreshAnimalList() {
    if (m_uiAnimalLayoutGroup) m_uiAnimalLayoutGroup->refresh();
}

// ---- work reduction ----

void UIWorkReductionWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textRemainTime), "m_textRemainTime is null");
    TLib::Console::assertion(static_cast<bool>(m_textReduction), "m_textReduction is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsIcon), "m_objAdsIcon is null");
}

// Looked up again on each call, so no pointer to a schedule entry is kept while the window is
// open.
ScheduleWork* UIWorkReductionWindow::work() const { return productionWork(m_farmAnimalId); }

bool UIWorkReductionWindow::workRunning() const { return running(work()); }

// Takes over the pen id, the callback and the tutorial flag, then sets up the text for one of two
// modes: the advert mode names the reduction, the tutorial mode just says skip. Missing create
// data gives pen 0 and no callback.
void UIWorkReductionWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIWorkReductionWindowCreateData>(createData);
    m_farmAnimalId = data ? data->farmAnimalId : 0;
    m_yesCallback = data ? data->yesCallback : nullptr;
    m_isTutorial = data && data->isTutorial;
    // Cleared here so that a window initialized again can finish again.
    m_closing = false;
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const auto* animal = animals ? animals->getAnimal(m_farmAnimalId) : nullptr;
    const FarmAnimalTypeRow* type = animal ? typeRow(animal->typeId) : nullptr;
    // The division is between whole numbers, so the rest is dropped: a workSkipTime of 1800 shows
    // 30, and 90 shows 1. An unknown type shows 0.
    IslandUI::setText(m_textReduction.get(),
                      StringHelper::get(eString::WorkReduction, type ? type->workSkipTime / 60 : 0));
    if (m_isTutorial) {
        IslandUI::setActive(m_objAdsIcon.get(), false);
        IslandUI::setText(m_textReduction.get(), StringHelper::get(eString::Skip));
        if (auto* rect = m_textReduction->rectTransform()) {
            // With the advert icon hidden, the text moves to x 0 and keeps its height.
            auto p = rect->anchoredPosition();
            rect->setAnchoredPosition({0, p.y});
        }
    } else {
        IslandUI::setActive(m_objAdsIcon.get(), true);
    }
    runTutorial(eTutorial::ProductSkip);
}

// Shows the remaining time while the work runs. When it has ended, m_closing makes sure that the
// callback and onClose run once, though update may come round again before the window is gone.
void UIWorkReductionWindow::update() {
    if (ScheduleWork* w = work(); running(w)) {
        IslandUI::setText(m_textRemainTime.get(), TimeHelper::timeSpan_MMSS(w->RemainingTime()));
    } else if (!m_closing) {
        // The production is over: nothing is left to shorten.
        m_closing = true;
        if (m_yesCallback) m_yesCallback();
        onClose();
    }
}

// The common end of every path through onAdsReduction. It shares m_closing with update, so
// whichever comes first closes the window and the other does nothing.
void UIWorkReductionWindow::reduced() {
    if (m_closing) return;
    m_closing = true;
    if (m_yesCallback) m_yesCallback();
    onClose();
}

// Shortens the production in one of two ways: the tutorial cuts the full work time at once,
// otherwise an advert has to be watched first.
void UIWorkReductionWindow::onAdsReduction() {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    // A production that ended while the window was open has nothing left to shorten.
    if (!animals || !workRunning()) {
        reduced();
        return;
    }
    if (m_isTutorial) {
        animals->reductFullWorkTime(m_farmAnimalId);
        reduced();
        return;
    }
    // Without an advert manager nothing happens and the window stays open.
    if (!GameAdsManager::instance()) return;
    // The pen id is copied for the callback, so the reduction can still be applied when the window
    // itself is gone.
    const int slot = m_farmAnimalId;
    GameAdsManager::instance()->showAds(
        eAdsSystem::FarmItemReduction, [self = engine::Ref<UIWorkReductionWindow>(this), slot](bool ok) {
            // An advert that did not succeed changes nothing; the window stays open for another
            // try.
            if (!ok) return;
            auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
            const auto* animal = animals ? animals->getAnimal(slot) : nullptr;
            // Checked again: the advert can outlast the production.
            if (animal && running(productionWork(slot))) {
                const FarmAnimalTypeRow* type = typeRow(animal->typeId);
                animals->reductWorkTime(slot);
                // A type without a table row is logged as Chicken, and so is any kind other than
                // Pig and Cow.
                const eFarmAnimal kind = type ? type->type : eFarmAnimal::Chicken;
                FirebaseAnalytics::logEvent("EventAds", "AdsReward",
                                            kind == eFarmAnimal::Pig   ? "AdsSkipWorkTime_Pig"
                                            : kind == eFarmAnimal::Cow ? "AdsSkipWorkTime_Cow"
                                                                       : "AdsSkipWorkTime_Chicken");
            }
            // Closes the window even when the production ended during the advert and nothing was
            // shortened.
            if (self) self->reduced();
        });
}

void UIWorkReductionWindow::Dispose(bool disposing) {
    // Dropped before the base class runs, so the row's callback cannot be called from here on.
    m_yesCallback = nullptr;
    UIGameWindow::Dispose(disposing);
}
