/*
 * Builds one icon per chest from the chest store and keeps uid as the link between store, icon and
 * reward window. The row fills its data list and reloads, which makes the cells initialise
 * themselves; a cell then asks the store whether its chest is opened and picks the matching
 * picture. Taps lead to the opening window or straight to the reward window, and the store is
 * marked opened when the opening window closes. The row's interactable flag is shared with its
 * cells, so it has to be set before a reload.
 */
#include "game/ui/chest/UIPlayChestNotificator.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/chest/UIChestGainEvent.h"
#include "game/ui/chest/UIChestOpenWindow.h"
#include "game/ui/chest/UIChestWindow.h"
#include "game/ui/window/WindowSprites.h"

namespace {

// Looked up at each use instead of being kept; callers test the result for null.
UserChestDB* chestDB() { return DBHelper::getDB<UserChestDB>(eDB::Chest); }

// The Chest row chooses which icon prefab the cell is built from. Without a row the index keeps
// its default and the icon is still added.
std::shared_ptr<UIPlayChestNotificatorItemCreateData> iconData(int uid, int tableId) {
    auto data = std::make_shared<UIPlayChestNotificatorItemCreateData>();
    data->uid = uid;
    data->tableId = tableId;
    if (auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, tableId))
        data->itemPrefabIndex = row->notificatorPrefabIndex;
    return data;
}

}  // namespace

// --- the row -----------------------------------------------------------------

void UIPlayChestNotificator::awake() {
    TLib::Console::assertion(static_cast<bool>(m_canvasGroup), "m_canvasGroup is null");
}

void UIPlayChestNotificator::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    m_isInteractable = true;
    // An older fade has to end first, or it would go on writing alpha over the value set here.
    if (auto* group = m_canvasGroup.get()) {
        engine::tween::Tweens::kill(group);
        group->setAlpha(1.f);
    }
    // Emptying the list first lets the row be initialised again without doubling its icons.
    clearDatas();
    if (UserChestDB* chests = chestDB())
        for (const auto& [uid, chest] : chests->getEnumerator()) addData(iconData(uid, chest->tableId));
    reload();
}

// Touches only the row, not the store. The cell is looked up after the reload because the new data
// has no cell to answer before it; the answer is null if no cell of this type is found.
UIPlayChestNotificatorItem* UIPlayChestNotificator::addChest(int uid, int tableId) {
    const int index = addData(iconData(uid, tableId));
    reload();
    return dynamic_cast<UIPlayChestNotificatorItem*>(getItemAtDataIndex(index));
}

// Searches the live cells, so it finds a chest only after a reload has given it one. A cell
// initialised without data carries uid 0.
UIPlayChestNotificatorItem* UIPlayChestNotificator::getItem(int uid) const {
    for (const auto& ref : getItemEnumerator())
        if (auto* item = dynamic_cast<UIPlayChestNotificatorItem*>(ref.get()); item && item->uid() == uid) return item;
    return nullptr;
}

// The qualified call picks the base overload that takes a cell. A uid without an icon is ignored.
void UIPlayChestNotificator::removeItem(int uid) {
    if (UIPlayChestNotificatorItem* item = getItem(uid)) UIGameLayoutGroup::removeItem(item);
}

void UIPlayChestNotificator::setActive(bool active) {
    m_isInteractable = active;
    for (const auto& ref : getItemEnumerator())
        if (auto* item = dynamic_cast<UIPlayChestNotificatorItem*>(ref.get())) item->setInteractable(active);
    if (auto* group = m_canvasGroup.get()) {
        engine::tween::Tweens::kill(group);
        group->setAlpha(active ? 1.f : 0.f);
    }
}

// The fade starts from the opposite end, not from the current alpha: interactable(false, true, t)
// jumps to 1 and runs down to 0.3, and true runs from 0.3 up to 1. Taps follow the new state at
// once, without waiting for the fade.
void UIPlayChestNotificator::interactable(bool active, bool useFade, float fadeTime) {
    m_isInteractable = active;
    for (const auto& ref : getItemEnumerator())
        if (auto* item = dynamic_cast<UIPlayChestNotificatorItem*>(ref.get())) item->setInteractable(active);
    auto* group = m_canvasGroup.get();
    if (!group) return;
    engine::tween::Tweens::kill(group);
    const float on = 1.f, dim = 0.3f;
    if (!useFade) {
        group->setAlpha(active ? on : dim);
        return;
    }
    group->setAlpha(active ? dim : on);
    engine::tween::fade(group, active ? on : dim, fadeTime)->setEase(engine::tween::Ease::Linear);
}

// --- one icon ----------------------------------------------------------------

void UIPlayChestNotificatorItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_closeIcon), "m_closeIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_openIcon), "m_openIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_canvsGroup), "m_canvsGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_button), "m_button is null");
    TLib::Console::assertion(static_cast<bool>(m_objParticle), "m_objParticle is null");
}

void UIPlayChestNotificatorItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIPlayChestNotificatorItemCreateData>(createData);
    const int uid = data ? data->uid : 0;
    // Every reload initialises the cells again: the icon of the same chest
    // keeps its flight; a cell that now shows another chest drops it.
    if (uid != m_uid || !m_isGainRunning) {
        if (m_coGain) stopRoutine(m_coGain);
        m_coGain.reset();
        m_isGainRunning = false;
        if (auto* group = m_canvsGroup.get()) group->setAlpha(1.f);
    }
    // Stored only after the comparison above, which needs the chest this cell showed before.
    m_uid = uid;
    m_tableId = data ? data->tableId : 0;
    if (auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, m_tableId))
        WindowSprites::apply(m_closeIcon.get(), row->closeSpriteName);
    // An icon added while the row is switched off starts switched off too. A cell outside such a
    // row accepts taps.
    auto* row = dynamic_cast<UIPlayChestNotificator*>(parentList());
    setInteractable(row ? row->isInteractable() : true);
    // setInteractable has just set the glow from the button state, so it is hidden again here
    // while the picture is still flying.
    if (m_isGainRunning && m_objParticle) m_objParticle->setActive(false);
    refresh();
}

// An opened chest shows the icon of the item it holds, a closed one its chest picture. With no
// chest store the chest counts as closed.
void UIPlayChestNotificatorItem::refresh() {
    UserChestDB* chests = chestDB();
    const bool opened = chests && chests->isOpened(m_uid);
    if (opened)
        if (auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem,
                                                                             chests->getItemId(m_uid)))
            WindowSprites::apply(m_openIcon.get(), item->iconName);
    if (m_openIcon) m_openIcon->entity()->setActive(opened);
    if (m_closeIcon) m_closeIcon->entity()->setActive(!opened);
}

bool UIPlayChestNotificatorItem::interactable() const { return m_button && m_button->interactable(); }

// The glow follows the button's real state rather than the argument, so a cell without a button
// never glows from here.
void UIPlayChestNotificatorItem::setInteractable(bool active) {
    if (m_button) m_button->setInteractable(active);
    if (m_objParticle) m_objParticle->setActive(interactable());
}

void UIPlayChestNotificatorItem::onClick() {
    auto chestData = std::make_shared<UIChestWindowCreateData>();
    chestData->uid = m_uid;
    chestData->tableId = m_tableId;
    UserChestDB* chests = chestDB();
    if (chests && chests->isOpened(m_uid)) {
        WindowHelper::openChestWindow(chestData);
        return;
    }
    auto openData = std::make_shared<UIChestOpenWindowCreateData>();
    openData->chestId = m_tableId;
    // The window can outlast this icon, and a reload can give the cell another chest. The uid is
    // therefore captured by value for the store, and the icon is refreshed only if it still exists
    // and shows that chest. The store is marked before the refresh, which reads that mark.
    openData->closeCallback = [self = engine::Ref<UIPlayChestNotificatorItem>(this), uid = m_uid, chestData] {
        if (UserChestDB* db = chestDB()) db->setOpened(uid, true);
        WindowHelper::openChestWindow(chestData);
        if (self && self->uid() == uid) self->refresh();
    };
    // A rare chest adds 1 to ChestOpen and 1 to RareChestOpen, a normal one to ChestOpen and
    // NormalChestOpen. Without a Chest row only ChestOpen moves.
    QuestHelper::increaseQuestsValue(eQuestType::ChestOpen, 1, 0);
    if (auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, m_tableId)) {
        if (row->chestAdType == eChestAdType::Ads) QuestHelper::increaseQuestsValue(eQuestType::RareChestOpen, 1, 0);
        else if (row->chestAdType == eChestAdType::Normal)
            QuestHelper::increaseQuestsValue(eQuestType::NormalChestOpen, 1, 0);
    }
    WindowHelper::openChestOpenWindow(openData);
}

void UIPlayChestNotificatorItem::runGainEvent(engine::Vector3 pos) {
    if (!entity()->activeInHierarchy()) return;
    if (m_coGain) stopRoutine(m_coGain);
    // Raised before the routine starts, so a reload during its one-frame wait keeps the flight.
    m_isGainRunning = true;
    m_coGain = startRoutine(coGain(pos));
}

engine::Routine UIPlayChestNotificatorItem::coGain(engine::Vector3 pos) {
    if (auto* group = m_canvsGroup.get()) group->setAlpha(0.f);
    if (m_objParticle) m_objParticle->setActive(false);
    // The target is measured a frame later, so any layout done in between is already in the
    // position read below.
    co_await engine::nextFrame();
    engine::Ref<UIPlayChestNotificatorItem> self(this);
    const engine::Vector3 dest = m_closeIcon ? m_closeIcon->transform()->position() : transform()->position();
    // The routine ends once the picture is created; the flight is over only when this callback
    // runs. It holds a reference and tests it because the icon may be gone by then.
    UIChestGainEvent::create(pos, dest, m_tableId, 1, [self] {
        if (!self) return;
        if (auto* group = self->m_canvsGroup.get()) group->setAlpha(1.f);
        if (self->m_objParticle) self->m_objParticle->setActive(true);
        self->m_isGainRunning = false;
    });
}
