/*
 * Shows one cell per row of the boat table and lets the player build and equip boats from it,
 * beside a tab for upgrading the marina. The window starts the upgrade panel, the list and the tab
 * in turn, and the list fills its cells from BoatTable. Each cell stores only a boat's table id
 * and works out its state anew from the marina and boat databases and the BuildBoat timer.
 * Building pays the cost, starts the timer and redraws; update() then counts down and redraws the
 * cell once when the timer is no longer running.
 */
#include "game/ui/island/UIMarinaWindow.h"

#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/helper/TimeHelper.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/island/IslandUI.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"
#include "services/analytics/FirebaseAnalytics.h"

using IslandUI::db;
using IslandUI::tables;

namespace {
// Gives the build timer of one boat, keyed by its table id, or null while the scheduler doesn't
// exist. Callers pass the result to running(), which reads null as "no timer".
ScheduleWork* buildWork(int boatId) {
    if (!GameSchedulerManager::isInstantiated()) return nullptr;
    return GameSchedulerManager::instance()->GetScheduleWork(eScheduler::BuildBoat, boatId);
}

// A work that is still registered but has ended counts as not running, the same as none at all.
bool running(ScheduleWork* work) { return work && !work->IsEnd(); }

// A stat's share of its Common maximum; a table without the maximum shows an empty gauge.
float share(float value, eCommon maxKey) {
    // A carry of 30 against a maximum of 120 fills 0.25 of the gauge. The negated test turns away
    // zero and negative maxima, and NaN as well, before the division.
    const float max = tables()->getCommonFloatValue(maxKey);
    if (!(max > 0.f)) return 0.f;
    return value / max;
}
}  // namespace

// Rebuilds the list from nothing: one data entry per table row, in the order forEach visits them,
// with only the id stored. Locked boats are listed too, since the cell itself decides how to show
// them.
void UIBoatLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Clears entries left from an earlier opening, which would otherwise stay in the list beside
    // the new ones.
    removeAll();
    if (auto* table = tables()->getTable<BoatTable>(eTable::Boat)) {
        table->forEach([&](int id, const BoatRow*) {
            auto data = std::make_shared<UIBoatLayoutGroupItemCreateData>();
            data->tableId = id;
            addData(data);
        });
    }
    reload();
    IslandUI::fitContent(this, true);
    // Comes after reload() because the cells themselves register the tags "ClickMakeBoat" and
    // "ClickEquipBoat" when they get their data.
    TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::MakeBoat), false);
}


// Checks the wiring of the cell by pairing each reference with the name to report. The stat
// labels, values and gauges are checked in threes, so one missing reference reports its whole
// group.
void UIBoatLayoutGroupItem::awake() {
    for (auto [ok, name] : {std::pair{static_cast<bool>(m_imgDefaultBg), "m_imgDefaultBg"},
                            {static_cast<bool>(m_textName), "m_textName"},
                            {static_cast<bool>(m_textWorkTime), "m_textWorkTime"},
                            {static_cast<bool>(m_imgBoatIcon), "m_imgBoatIcon"},
                            {static_cast<bool>(m_uiNeedItemLayoutGroup), "m_uiNeedItemLayoutGroup"},
                            {static_cast<bool>(m_btnEquip), "m_btnEquip"},
                            {static_cast<bool>(m_equippedPanel), "m_equippedPanel"},
                            {static_cast<bool>(m_textPrice), "m_textPrice"},
                            {static_cast<bool>(m_btnBuy), "m_btnBuy"},
                            {static_cast<bool>(m_objLockPanel), "m_objLockPanel"},
                            {static_cast<bool>(m_textLevelCondition), "m_textLevelCondition"},
                            {static_cast<bool>(m_objWaitPanel), "m_objWaitPanel"},
                            {static_cast<bool>(m_textRemainTime), "m_textRemainTime"},
                            {m_textCarry && m_textSpeed && m_textMove, "stat labels"},
                            {m_textCarryCount && m_textSpeedCount && m_textMoveCount, "stat values"},
                            {m_imgCarryGauge && m_imgSpeedGauge && m_imgMoveGauge, "stat gauges"},
                            {static_cast<bool>(m_imgValueBg), "m_imgValueBg"},
                            {static_cast<bool>(m_uiMakeMarker), "m_uiMakeMarker"}})
        TLib::Console::assertion(ok, "{0} is null", name);
}

void UIBoatLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    // The cost list has to be set up before refreshData(), which ends in refresh() and fills that
    // list.
    if (m_uiNeedItemLayoutGroup)
        m_uiNeedItemLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    refreshData(std::dynamic_pointer_cast<UIBoatLayoutGroupItemCreateData>(createData));
}

// Binds the cell to a boat and redraws it. Null data, or data of another type after the cast in
// initialize(), gives id 0; refresh() then logs an error and update() does nothing.
void UIBoatLayoutGroupItem::refreshData(const std::shared_ptr<UIBoatLayoutGroupItemCreateData>& createData) {
    m_tableId = createData ? createData->tableId : 0;
    // The boat tutorial builds and then equips the first boat of the list.
    int firstBoat = 0;
    if (auto* table = tables()->getTable<BoatTable>(eTable::Boat))
        table->forEach([&](int id, const BoatRow*) {
            // Keeps the first id visited; 0 stands for "none found yet", so with ids 4, 7, 9 the
            // result stays 4.
            if (firstBoat == 0) firstBoat = id;
        });
    // Only the cell of the first boat registers the tags, so the tutorial has a single target for
    // each of them.
    if (m_tableId != 0 && m_tableId == firstBoat) {
        if (m_btnBuy) TutorialTagListener::registerOn(m_btnBuy->entity(), "ClickMakeBoat");
        if (m_btnEquip) TutorialTagListener::registerOn(m_btnEquip->entity(), "ClickEquipBoat");
    }
    if (m_uiMakeMarker) {
        // The marker is narrowed to this boat by its id before apply() evaluates it.
        m_uiMakeMarker->setData(eMarkerType::EachMarinaBoat, {m_tableId});
        m_uiMakeMarker->apply();
    }
    refresh();
}

// Derives the state on every call, storing nothing. The order of the tests matters: the marina
// requirement comes first, then ownership, then the timer, so an acquired boat is never reported
// as Building.
UIBoatLayoutGroupItem::eState UIBoatLayoutGroupItem::state() const {
    const auto* row = tables()->findRow<BoatRow>(eTable::Boat, m_tableId);
    auto* marina = db<UserMarinaDB>(eDB::Marina);
    auto* boats = db<UserBoatDB>(eDB::Boat);
    // Missing data counts as locked, which offers neither button. With needMarinaId 3, a marina at
    // table id 2 is locked and one at 3 passes.
    if (!row || !marina || !boats || marina->tableId() < row->needMarinaId) return eState::Locked;
    if (boats->isAcquired(m_tableId)) return boats->equipId() == m_tableId ? eState::Equipped : eState::Held;
    return running(buildWork(m_tableId)) ? eState::Building : eState::ForSale;
}

// Redraws the whole cell: first the values taken from the table row, then what depends on the
// state. It can be called any number of times, because each call overwrites the texts and rebuilds
// the cost list.
void UIBoatLayoutGroupItem::refresh() {
    if (m_tableId <= 0) {
        TLib::Console::error("Unmatched table Id : {0}", m_tableId);
        return;
    }
    const auto* row = tables()->findRow<BoatRow>(eTable::Boat, m_tableId);
    if (!row) return;
    IslandUI::setText(m_textWorkTime.get(), TimeHelper::durationText(row->workTime > 0 ? row->workTime : 0));
    IslandUI::setSprite(m_imgBoatIcon.get(), row->spriteName);
    IslandUI::setText(m_textName.get(), StringHelper::get(row->nameId, row->carry));
    // Picks the gold share out of the cost lists for the price label; a boat that needs no gold
    // shows "0".
    const int gold = ItemTableHelper::pickCount(UserItemDB::GoldItemId, row->needItemLinkIds, row->needItemCounts);
    IslandUI::setText(m_textPrice.get(), gold > 0 ? IslandUI::comma(gold) : std::string("0"));
    IslandUI::setText(m_textCarry.get(), StringHelper::get(eString::Carry, std::string()));
    IslandUI::setText(m_textSpeed.get(), StringHelper::get(eString::Speed, std::string()));
    IslandUI::setText(m_textMove.get(), StringHelper::get(eString::Move, std::string()));
    IslandUI::setText(m_textCarryCount.get(), std::to_string(row->carry));
    // Speed and move lose their fraction in the label, so 2.7 reads "2", while the gauges below
    // use the full value.
    IslandUI::setText(m_textSpeedCount.get(), std::to_string(static_cast<int>(row->speed)));
    IslandUI::setText(m_textMoveCount.get(), std::to_string(static_cast<int>(row->move)));
    if (m_imgCarryGauge) m_imgCarryGauge->setFillAmount(share(static_cast<float>(row->carry), eCommon::BoatMaxCarry));
    if (m_imgSpeedGauge) m_imgSpeedGauge->setFillAmount(share(row->speed, eCommon::BoatMaxSpeed));
    if (m_imgMoveGauge) m_imgMoveGauge->setFillAmount(share(row->move, eCommon::BoatMaxMove));

    // Read once, so that panels, colours and cost list all agree. Each of the five states turns on
    // exactly one of the objects below and turns the other four off.
    const eState s = state();
    IslandUI::setActive(m_objLockPanel.get(), s == eState::Locked);
    IslandUI::setActive(m_equippedPanel.get(), s == eState::Equipped);
    IslandUI::setActive(m_btnEquip ? m_btnEquip->entity() : nullptr, s == eState::Held);
    IslandUI::setActive(m_objWaitPanel.get(), s == eState::Building);
    IslandUI::setActive(m_btnBuy ? m_btnBuy->entity() : nullptr, s == eState::ForSale);
    const bool held = s == eState::Equipped || s == eState::Held;
    // Full colour is kept for boats the player owns; locked, building and for-sale ones share the
    // dimmed icon.
    if (m_imgBoatIcon) m_imgBoatIcon->setColor(held ? engine::Color{1, 1, 1, 1} : m_colorIconLock);
    const engine::Color bg = s == eState::Equipped ? m_colorEquippedValueBg : m_colorUnequippedValueBg;
    if (m_imgDefaultBg) m_imgDefaultBg->setColor(bg);
    if (m_imgValueBg) m_imgValueBg->setColor(bg);
    if (auto* list = m_uiNeedItemLayoutGroup.get()) {
        // Cleared in every state, so costs from an earlier refresh don't pile up or linger once
        // the boat is owned. They are added again only while building or for sale.
        list->removeAll();
        if (s == eState::Building || s == eState::ForSale) list->addItems(row->needItemLinkIds, row->needItemCounts);
    }
    if (s == eState::Locked) {
        if (const auto* need = tables()->findRow<MarinaRow>(eTable::Marina, row->needMarinaId))
            IslandUI::setText(m_textLevelCondition.get(),
                              IslandUI::needBuildingText(StringHelper::get(need->nameLinkId), need->level));
    }
    // Arms the redraw here too, not just in onBuild(), so a cell created while its timer is
    // already running also changes when the timer ends.
    if (s == eState::Building) {
        m_refreshCallback = [self = engine::Ref<UIBoatLayoutGroupItem>(this)] {
            if (self) self->refresh();
        };
    }
}

// While the timer runs, only the remaining time is rewritten. The first update after that fires
// the pending callback, and later ones find it empty, so the full refresh isn't repeated every
// frame.
void UIBoatLayoutGroupItem::update() {
    if (m_tableId <= 0) return;
    ScheduleWork* work = buildWork(m_tableId);
    if (running(work)) {
        IslandUI::setText(m_textRemainTime.get(), TimeHelper::timeSpan_MMSS(work->RemainingTime()));
    } else if (m_refreshCallback) {
        // Moved out and cleared before the call, because refresh() may assign m_refreshCallback
        // again. Calling the member directly would replace the function while it runs, and
        // clearing it afterwards would drop the new one.
        auto callback = std::move(m_refreshCallback);
        m_refreshCallback = nullptr;
        callback();
    }
}

// Starts building this boat. Every check, payment last, comes before startWork(), so a refusal at
// any step leaves no timer behind.
void UIBoatLayoutGroupItem::onBuild() {
    const auto* row = tables()->findRow<BoatRow>(eTable::Boat, m_tableId);
    auto* boats = db<UserBoatDB>(eDB::Boat);
    if (!row || !boats) return;
    // Only a boat on sale is built: a locked, held or building one costs nothing twice.
    if (state() != eState::ForSale) return;
    // A false result ends the attempt here, with no timer, sound or analytics event.
    if (!IslandUI::payCost(row->needItemLinkIds, row->needItemCounts)) return;
    boats->startWork(m_tableId, engine::Clock::now());
    m_refreshCallback = [self = engine::Ref<UIBoatLayoutGroupItem>(this)] {
        if (self) self->refresh();
    };
    // The marina's markers are applied once the work has started, so they are evaluated against
    // the new situation.
    UIMarkerManager::apply(eMarkerType::MarinaAll);
    UIMarkerManager::apply(eMarkerType::MarinaBoats);
    refresh();
    IslandUI::playSound(eResource::SeCrafting);
    FirebaseAnalytics::logEvent("EventBoat", "MakeBoat", "Id_" + std::to_string(m_tableId));
}

// Equips an owned boat. The ownership test stands on its own, apart from the button's visibility,
// so a call for an unowned boat does nothing.
void UIBoatLayoutGroupItem::onEquip() {
    auto* boats = db<UserBoatDB>(eDB::Boat);
    if (!boats || !boats->isAcquired(m_tableId)) return;
    auto* carry = db<UserCarryDB>(eDB::Carry);
    // Boats can't be switched while anything is being carried; even a count of 1 shows the message
    // and leaves the equipped boat as it is.
    if (carry && carry->count() > 0) {
        IslandUI::toast(StringHelper::get(eString::MsgFishnetHasFish));
        return;
    }
    const auto* row = tables()->findRow<BoatRow>(eTable::Boat, m_tableId);
    boats->equip(m_tableId);
    IslandUI::toast(StringHelper::get(eString::MsgEquip, row ? StringHelper::get(row->nameId) : std::string()));
}

void UIMarinaWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiMarinaTab), "m_uiMarinaTab is null");
    TLib::Console::assertion(static_cast<bool>(m_uiBuildingUpgradePanel), "m_uiBuildingUpgradePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiBoatLayoutGroup), "m_uiBoatLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_scrollRect), "m_scrollRect is null");
}

// Sets up the panel and the list before choosing a tab, so both are filled whichever one is shown.
void UIMarinaWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_uiBuildingUpgradePanel) m_uiBuildingUpgradePanel->initialize(eBuildingType::Marina);
    if (m_uiBoatLayoutGroup) m_uiBoatLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    if (auto* tab = m_uiMarinaTab.get()) {
        tab->initialize();
        auto* marina = db<UserMarinaDB>(eDB::Marina);
        // A marina with a table id above 0 opens on the boats. At 0, or without the database, the
        // window opens on the upgrade tab.
        tab->setTab(static_cast<int>(marina && marina->tableId() > 0 ? eMarinaTab::Boat : eMarinaTab::Upgrade));
    }
    if (m_scrollRect) m_scrollRect->setHorizontalNormalizedPosition(0.f);
}

// Disposes the boat list while the window is still intact, then lets the base class finish.
void UIMarinaWindow::Dispose(bool disposing) {
    if (m_uiBoatLayoutGroup) m_uiBoatLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}

UIBuildingUpgradePanel* UIMarinaWindow::uiBuildingUpgradePanel() const { return m_uiBuildingUpgradePanel.get(); }
UIBuildingTab* UIMarinaWindow::uiMarinaTab() const { return m_uiMarinaTab.get(); }

void UIMarinaWindow::refreshBoatList() {
    if (m_uiBoatLayoutGroup) m_uiBoatLayoutGroup->refresh();
}

void UIMarinaWindow::refreshTab() {
    if (m_uiMarinaTab) m_uiMarinaTab->refresh();
}
