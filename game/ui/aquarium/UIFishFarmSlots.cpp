/*
 * Shows the slots of the current aquarium as cells, lets the player sell a fish from its cell, and
 * sells further slots. The list reads the aquarium database and gives each cell a copy of its
 * slot; the cell then finds its heart work in the scheduler by the slot's uid and runs a routine
 * that moves the gauge. A sale goes from the tap through the sell window back to the cell, which
 * updates scene, gold and database before it animates away and has the list rebuilt. A slot
 * purchase goes through a confirmation window and checks the cost again before the upgrade.
 * Windows and tweens finish later, so their callbacks hold an engine::Ref and test it first.
 */
#include "game/ui/aquarium/UIFishFarmSlots.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eBuffType.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eString.h"
#include "game/data/rules/BonusHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/FishFarmSlotTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UISellWindow.h"
#include "game/ui/need/UIAddSlotWindow.h"
#include "game/world/map/MapManager.h"

namespace {
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
// An id of zero or less stands for no fish and gives null without a table lookup, so callers treat
// an empty slot and an unknown fish alike.
const FishRow* fishRow(int fishId) {
    return fishId > 0 ? GameTableManager::instance()->findRow<FishRow>(eTable::Fish, fishId) : nullptr;
}
}  // namespace

// --- a cell --------------------------------------------------------------------

void UIFishFarmFishLayoutGroupItem::awake() {
    // The panel's canvas group and the stars are not asserted here. The code below tests each
    // reference again before it uses it.
    UIGameLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_fishIcon), "m_fishIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_imgGaugeBg), "m_imgGaugeBg is null");
    TLib::Console::assertion(static_cast<bool>(m_imgGauge), "m_imgGauge is null");
    TLib::Console::assertion(static_cast<bool>(m_rectPanel), "m_rectPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_imgHeart), "m_imgHeart is null");
}

void UIFishFarmFishLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    // Data of another type leaves the cell with aquarium 0 and no slot; slotUID() is then 0 and no
    // work is found for it.
    auto data = std::dynamic_pointer_cast<UIFishFarmFishLayoutGroupItemCreateData>(createData);
    m_fishFarmId = data ? data->fishFarmId : 0;
    m_fishFarmSlot = data ? data->fishFarmSlot : std::nullopt;
    // A reused cell comes back from a sale: faded, moved up and not tappable.
    if (m_canvasGroupPanel) {
        // The tween has to be stopped before the alpha is set, or a fade still running would write
        // over it. Full alpha is set before refresh(), which may dim the cell again.
        engine::tween::Tweens::kill(m_canvasGroupPanel.get());
        m_canvasGroupPanel->setAlpha(1.f);
    }
    if (m_rectPanel) {
        engine::tween::Tweens::kill(m_rectPanel.get());
        m_rectPanel->setAnchoredPosition({0, 0});
    }
    if (auto* button = entity()->getComponent<engine::ui::Button>()) button->setInteractable(true);
    refresh();
    stopRoutine(m_gauge);
    // The earlier routine is stopped first, so that two gauges never run on one cell. This is the
    // place where the gauge starts; refresh() does not start it.
    m_gauge = startRoutine(coGauge());
    // The aquarium tutorial points at the first cell.
    if (data && data->isTutorialObject) TutorialTagListener::registerOn(entity(), kTutorialTag);
}

// Swaps the slot and redraws without touching the tweens, the button or the gauge routine, unlike
// initialize(). Data of another type is ignored and the cell keeps its slot.
void UIFishFarmFishLayoutGroupItem::refreshByData(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    auto data = std::dynamic_pointer_cast<UIFishFarmFishLayoutGroupItemCreateData>(createData);
    if (!data) return;
    m_fishFarmId = data->fishFarmId;
    m_fishFarmSlot = data->fishFarmSlot;
    refresh();
}

// The work is keyed by the slot's uid, so it is found even when the slot's record has moved. A
// cell without a slot has uid 0 and gets null. Callers should not keep the pointer across frames.
ScheduleWork* UIFishFarmFishLayoutGroupItem::holdingWork() const {
    GameSchedulerManager* scheduler = GameSchedulerManager::instance();
    if (!scheduler || slotUID() <= 0) return nullptr;
    return scheduler->GetScheduleWork(eScheduler::HeartHoldingTime, slotUID());
}

void UIFishFarmFishLayoutGroupItem::refresh() {
    // Hidden first, because a cell without a slot returns on the next line and must not keep the
    // heart of its former slot.
    if (m_imgHeart) m_imgHeart->entity()->setActive(false);
    if (!m_fishFarmSlot) return;
    ScheduleWork* work = holdingWork();
    if (m_imgHeart) m_imgHeart->entity()->setActive(work != nullptr);
    // No work and an ended work both give an empty gauge and a dimmed cell, but the heart stays
    // visible for an ended work that the scheduler still holds. For a running work only the alpha
    // is set here; the fill belongs to coGauge().
    if (!work || work->IsEnd()) {
        if (m_imgGauge) m_imgGauge->setFillAmount(0.f);
        if (m_canvasGroupPanel) m_canvasGroupPanel->setAlpha(kDimAlpha);
    } else if (m_canvasGroupPanel) {
        m_canvasGroupPanel->setAlpha(1.f);
    }
    const FishRow* row = fishRow(m_fishFarmSlot->fishId);
    // Reached by a slot whose fish id is 0 or not in the table. The sprite is cleared as well as
    // hidden, so a reused cell does not hold on to the last fish's picture.
    if (!row) {
        if (m_fishIcon) {
            m_fishIcon->setSprite(std::shared_ptr<engine::Sprite>{});
            m_fishIcon->entity()->setActive(false);
        }
        if (m_imgGaugeBg) m_imgGaugeBg->entity()->setActive(false);
        for (auto& star : m_imgStars)
            if (star) star->entity()->setActive(false);
        return;
    }
    if (m_fishIcon) {
        m_fishIcon->setSprite(row->spriteName);
        m_fishIcon->entity()->setActive(true);
    }
    if (m_imgGaugeBg) m_imgGaugeBg->entity()->setActive(true);
    const int grade = static_cast<int>(row->fishGradeType);
    // Lights as many stars as the grade: with grade 3 and five stars, indexes 0, 1 and 2 are on
    // and 3 and 4 are off. A grade above the number of stars lights them all.
    for (size_t i = 0; i < m_imgStars.size(); ++i)
        if (m_imgStars[i]) m_imgStars[i]->entity()->setActive(static_cast<int>(i) < grade);
}

engine::Routine UIFishFarmFishLayoutGroupItem::coGauge() {
    // The work is looked up by uid each step: a feeding or a sale replaces or removes it.
    while (true) {
        ScheduleWork* work = holdingWork();
        if (!work || work->IsEnd()) {
            // The end of the work is drawn once, which empties the gauge and dims the cell, and
            // the routine finishes instead of polling on.
            refresh();
            co_return;
        }
        // The gauge shows what is left: an Evaluate() of 0.25 fills it to 0.75. A value past 1,
        // such as 1.1, would give -0.1 and is held at 0.
        const float fill = 1.f - work->Evaluate();
        if (m_imgGauge) m_imgGauge->setFillAmount(fill > 0.f ? fill : 0.f);
        co_await engine::nextFrame();
    }
}

// An unknown fish is worth 0, and removeFish() then adds no gold. Without the buff database the
// buff value is taken as 0.
int64_t UIFishFarmFishLayoutGroupItem::sellGold(int fishId) {
    const FishRow* row = fishRow(fishId);
    if (!row) return 0;
    auto* buffs = DBHelper::getDB<UserBuffDB>(eDB::Buff);
    const float buff = buffs ? buffs->getBuffValue(eBuffType::FishGoldUp) : 0.f;
    return row->price + BonusHelper::bonus(row->price, buff);
}

void UIFishFarmFishLayoutGroupItem::onClick() {
    UIGameLayoutGroupItem::onClick();
    // An empty slot opens no sell window. The data below gets the slot as the cell knows it now.
    if (!m_fishFarmSlot || m_fishFarmSlot->fishId <= 0) return;
    auto data = std::make_shared<UISellWindowCreateData>();
    data->slot = m_fishFarmSlot;
    // The window may be answered after the cell is gone, so the callback holds a Ref and does
    // nothing when it is empty.
    data->yesCallback = [cell = engine::Ref<UIFishFarmFishLayoutGroupItem>(this)] {
        if (!cell) return;
        cell->removeFish();
        GameSoundManager::instance()->play(eResource::SeGetCoin, TLib::SoundType::SE);
    };
    WindowHelper::openSellWindow(data);
}

// Sells in a fixed order: check against the database, take the fish out of the scene, pay, remove
// the record, then animate. The uid and fish id are copied at the start because the cell's slot is
// reset before the end.
void UIFishFarmFishLayoutGroupItem::removeFish() {
    UserFishFarmDB* db = farms();
    if (!m_fishFarmSlot || !db) return;
    const int uid = m_fishFarmSlot->uid;
    const int fishId = m_fishFarmSlot->fishId;
    // Only a fish still in its slot is sold (the sell window may outlive a move).
    const UserFishFarmDB::Slot* live = db->getSlot(m_fishFarmId, uid);
    if (uid <= 0 || !live || live->fishId != fishId) return;
    if (MapManager::isInstantiated()) MapManager::instance()->removeFishFarmFish(uid);
    const int64_t gold = sellGold(fishId);
    if (auto* items = DBHelper::getDB<UserItemDB>(eDB::Item); items && gold > 0)
        items->acquire(1, static_cast<int>(gold));
    db->removeFish(m_fishFarmId, uid);
    // From here slotUID() is 0 and onClick() returns early, so the cell cannot offer the sold fish
    // again while it fades. initialize() makes the button tappable for the next use.
    m_fishFarmSlot.reset();
    stopRoutine(m_gauge);
    if (auto* button = entity()->getComponent<engine::ui::Button>()) button->setInteractable(false);
    // Runs when the move ends, or at once without a panel. The list is fetched before the cell is
    // removed, and the cell is not touched after removeItem(). The refresh then reads the slots
    // from the database again.
    auto leave = [cell = engine::Ref<UIFishFarmFishLayoutGroupItem>(this)] {
        UIFishFarmFishLayoutGroupItem* c = cell.get();
        if (!c) return;
        TLib::UILayoutGroup* list = c->parentList();
        if (!list) return;
        list->removeItem(c);
        list->refresh();
    };
    if (m_canvasGroupPanel) engine::tween::fade(m_canvasGroupPanel.get(), 0.f, 0.25f)->from(1.f);
    if (m_rectPanel) {
        engine::ui::RectTransform* rect = m_rectPanel.get();
        const engine::Vector2 to = rect->anchoredPosition() + engine::Vector2{0, 40};
        // The move, not the fade, carries the completion, so the cell leaves the list after 0.25
        // seconds even if it has no canvas group. It runs on unscaled time.
        auto move = engine::tween::anchorPos(rect, to, 0.25f);
        move->setUnscaled();
        move->onComplete(leave);
    } else {
        leave();
    }
}

// --- the list ---------------------------------------------------------------------

void UIFishFarmFishLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    refresh();
}

// Rebuilds the list from nothing: old cells and data go first, so repeated calls do not pile up
// entries. Without the database the list stays empty.
void UIFishFarmFishLayoutGroup::refresh() {
    UIGameLayoutGroup::refresh();
    removeAll();
    clearDatas();
    UserFishFarmDB* db = farms();
    if (!db) return;
    const int id = db->curFishFarmId;
    bool first = true;
    for (const UserFishFarmDB::Slot& slot : db->getSlotEnumerator(id)) {
        auto data = std::make_shared<UIFishFarmFishLayoutGroupItemCreateData>();
        data->fishFarmId = id;
        data->fishFarmSlot = slot;
        // Marks just the first slot, and only for an aquarium id above 0, so the tutorial tag has
        // a single target.
        data->isTutorialObject = first && id > 0;
        first = false;
        addData(data);
    }
    reload();
}

// Redraws one cell from the slot copy it already holds, so it picks up a change in the heart work
// but not a new fish. A change of fish needs refresh(). An unknown uid does nothing.
void UIFishFarmFishLayoutGroup::refreshSlot(int slotUID) {
    for (const auto& ref : getItemEnumerator()) {
        auto* cell = dynamic_cast<UIFishFarmFishLayoutGroupItem*>(ref.get());
        if (cell && cell->slotUID() == slotUID) {
            cell->refresh();
            return;
        }
    }
}

UIFishFarmFishLayoutGroupItem* UIFishFarmFishLayoutGroup::cellAt(int index) const {
    return dynamic_cast<UIFishFarmFishLayoutGroupItem*>(getItemAtDataIndex(index));
}

// --- the drawer --------------------------------------------------------------------

void UIFishFarmSlots::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_panel), "m_panel is null");
    TLib::Console::assertion(static_cast<bool>(m_objExpand), "m_objExpand is null");
    TLib::Console::assertion(static_cast<bool>(m_objMax), "m_objMax is null");
    TLib::Console::assertion(static_cast<bool>(m_fishFarmFishLayoutGroup), "m_fishFarmFishLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_rectTriangle), "m_rectTriangle is null");
}

void UIFishFarmSlots::initialize() {
    TLib::UIPanel::initialize();
    if (m_fishFarmFishLayoutGroup) m_fishFarmFishLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    // Only the button is refreshed, since the list has just filled itself in its own initialize().
    refreshButton();
}

void UIFishFarmSlots::refresh() {
    refreshButton();
    if (m_fishFarmFishLayoutGroup) m_fishFarmFishLayoutGroup->refresh();
}

void UIFishFarmSlots::refreshButton() {
    UserFishFarmDB* db = farms();
    // Without the database this is false, so the expand button shows; onExpandSlot() then returns
    // without opening anything.
    const bool max = db && db->isMaxSlot(db->curFishFarmId);
    if (m_objExpand) m_objExpand->setActive(!max);
    if (m_objMax) m_objMax->setActive(max);
}

// Toggles the drawer. With a panel 300 high, the first call slides it from y 0 to -300 and fades
// it from 1 to 0.5; the next call does the reverse.
void UIFishFarmSlots::onShowOrHide() {
    engine::ui::RectTransform* panel = m_panel.get();
    if (!panel) return;
    const float h = panel->sizeDelta().y;
    const bool lower = !m_isHide;
    // Stops a slide still under way and snaps to the start position, so a quick second tap begins
    // from a full end position and not from the middle.
    engine::tween::Tweens::kill(panel);
    panel->setAnchoredPosition(lower ? engine::Vector2{0, 0} : engine::Vector2{0, -h});
    engine::tween::anchorPos(panel, lower ? engine::Vector2{0, -h} : engine::Vector2{0, 0}, 0.5f)
        ->setEase(engine::tween::Ease::OutQuad);
    if (engine::ui::CanvasGroup* group = m_panelGroup.get()) {
        engine::tween::Tweens::kill(group);
        engine::tween::fade(group, lower ? 0.5f : 1.f, 0.5f)->from(lower ? 1.f : 0.5f)->setEase(engine::tween::Ease::OutQuad);
    }
    if (m_rectTriangle) m_rectTriangle->setLocalEulerAngles({0, 0, lower ? -270.f : -90.f});
    m_isHide = lower;
}

void UIFishFarmSlots::onExpandSlot() {
    UserFishFarmDB* db = farms();
    if (!db) return;
    const int id = db->curFishFarmId;
    if (db->isMaxSlot(id)) return;
    // The row for the current slot id carries the cost of the step that follows it.
    const FishFarmSlotRow* row = GameTableManager::instance()->findRow<FishFarmSlotRow>(eTable::FishFarmSlot, db->getSlotId(id));
    if (!row) return;
    auto data = std::make_shared<UIBuyWindowCreateData>();
    data->itemIds = row->needItemLinkIds;
    data->itemCounts = row->needItemCounts;
    data->desc = StringHelper::get(eString::AskExpandSlot);
    // The aquarium id is captured by value, so the purchase goes to the aquarium the player was
    // asked about even if the current one changes meanwhile.
    data->yesCallback = [panel = engine::Ref<UIFishFarmSlots>(this), id](UIGameWindow* window) {
        if (panel) panel->buySlot(id, window);
    };
    WindowHelper::openAddSlotWindow(data);
}

void UIFishFarmSlots::buySlot(int fishFarmId, UIGameWindow* window) {
    UserFishFarmDB* db = farms();
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (!db || !items) return;
    // Looked up again rather than passed in, because the slot step or the items may have changed
    // while the window was open.
    const FishFarmSlotRow* row =
        GameTableManager::instance()->findRow<FishFarmSlotRow>(eTable::FishFarmSlot, db->getSlotId(fishFarmId));
    if (!row) return;
    const ItemResults enough = items->isEnoughResults(row->needItemLinkIds, row->needItemCounts);
    if (!enough.result) {
        // Names the first item that falls short and stops, so one toast appears however many are
        // missing. The window stays open and nothing is taken.
        for (const auto& [itemId, result] : enough.results) {
            if (result.result) continue;
            const auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, itemId);
            WindowHelper::openToastWindow(
                StringHelper::get(eString::MsgNotEnough, StringHelper::get(item ? item->typeNameId : 0)));
            break;
        }
        GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE);
        return;
    }
    // The cost is taken only for a step the aquarium really took.
    const int before = db->getSlotId(fishFarmId);
    // Copied before the upgrade, so the charge below is the cost of the step just bought and does
    // not depend on the row afterwards.
    const std::vector<int> ids = row->needItemLinkIds;
    const std::vector<int> counts = row->needItemCounts;
    db->upgradeSlot(fishFarmId);
    // An unchanged slot id means the upgrade was refused: if it was 3 and is still 3, the method
    // leaves before the quest count and the charge.
    if (db->getSlotId(fishFarmId) == before) {
        TLib::Console::warning("[FishFarm] aquarium {0} could not take its next slot step", fishFarmId);
        return;
    }
    GameSoundManager::instance()->play(eResource::SeSlot, TLib::SoundType::SE);
    QuestHelper::increaseQuestsValue(eQuestType::FishFarmFishSlot, 1, 0);
    items->use(ids, counts);
    refresh();
    // The toast is handed to closeNow() as its callback. For a window of another type nothing is
    // closed and no toast appears.
    if (auto* addSlot = dynamic_cast<UIAddSlotWindow*>(window))
        addSlot->closeNow([] {
            WindowHelper::openToastWindow(StringHelper::get(eString::MsgAcquire, StringHelper::get(eString::Slot)));
        });
}
