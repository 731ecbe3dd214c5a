/*
 * Lets the player pick an aquarium, either to travel there or to put a fish into it, and holds the
 * small window that confirms sending a fish. The select window passes its mode and its fish, a
 * carried item or an aquarium slot, to the list, which copies them into the data of each cell.
 * From then on a cell works alone: refresh() chooses which panel it shows, and onMove() acts by
 * mode, changes the database and then updates or closes the windows concerned. The send window
 * only runs the callback it was given, once.
 */
#include "game/ui/aquarium/UIFishFarmSelectWindow.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eString.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshFishFarmSelect.h"
#include "game/flow/msg/MsgUIRemoveCarryFish.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/catch/UISellWindow.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/world/map/MapManager.h"

namespace {
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
// The player's level here is the altar's level. Without altar data it is 0, so an aquarium that
// needs level 1 or more counts as locked.
int playerLevel() {
    auto* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    return altar ? altar->level() : 0;
}
// Ids of 0 or less mean "no fish" and give null without a table lookup, so callers can pass 0 when
// they have nothing to show.
const FishRow* fishRow(int fishId) {
    return fishId > 0 ? GameTableManager::instance()->findRow<FishRow>(eTable::Fish, fishId) : nullptr;
}
}  // namespace

// --- a cell ------------------------------------------------------------------------

void UIFishFarmMapLayoutGroupItem::awake() {
    UIGameLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
    TLib::Console::assertion(static_cast<bool>(m_objCurPanel), "m_objCurPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objMovePanel), "m_objMovePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objBuyPanel), "m_objBuyPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objLockPanel), "m_objLockPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_textCondition), "m_textCondition is null");
}

// 0 stands for a cell that has not been given an aquarium row.
int UIFishFarmMapLayoutGroupItem::fishFarmId() const { return m_fishFarmRow ? m_fishFarmRow->id : 0; }

// Copies the mode and the fish into the cell, because onMove() runs later from a tap and has only
// these members to go by. Without a row the cell is left as it was and refresh() is not called.
void UIFishFarmMapLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFishFarmMapLayoutGroupItemCreateData>(createData);
    if (!data || !data->fishFarmRow) return;
    m_mode = data->mode;
    m_fishFarmRow = data->fishFarmRow;
    m_carryItem = data->carryItem;
    m_slot = data->slot;
    if (m_imgIcon) m_imgIcon->setSprite(m_fishFarmRow->iconName);
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(m_fishFarmRow->nameLinkId));
    UserFishFarmDB* db = farms();
    const int id = m_fishFarmRow->id;
    // Fish over current slots, for example "3/10". Without aquarium data it reads "0/0".
    if (m_textCount)
        TextExtension::setText(m_textCount.get(), std::to_string(db ? db->getFishCount(id) : 0) + "/" +
                                                      std::to_string(db ? db->getCurSlotCount(id) : 0));
    refresh();
}

// Hides all four panels first and then shows the one that fits, so a cell whose state has changed
// does not keep its old panel. An owned aquarium shows as current or as a place to move to. One
// not yet owned is locked below its level and otherwise offered like an owned one, since onMove()
// adds it on the tap.
void UIFishFarmMapLayoutGroupItem::refresh() {
    for (auto* panel : {m_objCurPanel.get(), m_objMovePanel.get(), m_objBuyPanel.get(), m_objLockPanel.get()})
        if (panel) panel->setActive(false);
    if (!m_fishFarmRow) return;
    UserFishFarmDB* db = farms();
    const int id = m_fishFarmRow->id;
    if (m_textCondition) m_textCondition->entity()->setActive(false);
    if (db && db->containFishFarm(id)) {
        // The current aquarium is no destination for travel or for a fish already living in it,
        // but it can take a carried fish. With aquarium 2 current, cell 2 shows the move panel in
        // CarryToFarm mode and the current panel in the other two modes, while cell 3, if owned,
        // shows the move panel in every mode.
        const bool move = id != db->curFishFarmId || m_mode == eFishFarmSelect::CarryToFarm;
        if (move && m_objMovePanel) m_objMovePanel->setActive(true);
        if (!move && m_objCurPanel) m_objCurPanel->setActive(true);
        return;
    }
    if (m_textCondition) m_textCondition->entity()->setActive(true);
    // No aquarium is sold in the shop yet: the table names no store product.
    if (playerLevel() < m_fishFarmRow->needUserLevel) {
        if (m_textCondition)
            TextExtension::setText(m_textCondition.get(),
                                   StringHelper::get(eString::NeedAltarLevel, m_fishFarmRow->needUserLevel));
        if (m_objLockPanel) m_objLockPanel->setActive(true);
        return;
    }
    if (m_textCondition) m_textCondition->entity()->setActive(false);
    if (m_objMovePanel) m_objMovePanel->setActive(true);
}

// The window is looked up by its path, since a cell holds no pointer to it. If it is already
// closed, nothing happens.
void UIFishFarmMapLayoutGroupItem::closeSelectWindow() {
    if (auto* w = GameUIManager::instance()->getWindowByPath<UIFishFarmSelectWindow>(UIFishFarmSelectWindow::kPath))
        w->onClose();
}

// Handles the tap for all three modes. In the switch, break means the target is full and leads to
// the toast at the end, while every other outcome returns before it. A new case has to return as
// well unless it wants that toast.
void UIFishFarmMapLayoutGroupItem::onMove() {
    UserFishFarmDB* db = farms();
    if (!db || !m_fishFarmRow) return;
    const int id = m_fishFarmRow->id;
    // Only an aquarium the player may enter is made.
    if (!db->containFishFarm(id)) {
        if (playerLevel() < m_fishFarmRow->needUserLevel) return;
        // Added before the switch, so that the capacity checks and fish moves below work on an
        // aquarium the player already has.
        db->addFishFarm(id);
    }
    switch (m_mode) {
        case eFishFarmSelect::MoveFarm:
            // The level is tested again here because an aquarium the player already owns skips the
            // test above. Choosing the current aquarium does nothing.
            if (playerLevel() >= m_fishFarmRow->needUserLevel && id != db->curFishFarmId)
                SceneHelper::loadSceneFishFarmToFishFarm(id);
            return;
        case eFishFarmSelect::CarryToFarm: {
            if (db->isFullFish(id)) break;
            auto* carry = DBHelper::getDB<UserCarryDB>(eDB::Carry);
            // A copy of the shared pointer keeps the item alive after removeFish() lets go of it,
            // because the message below still reads it.
            const std::shared_ptr<UserCarryDB::CarryItem> item = m_carryItem;
            if (!carry || !item) return;
            // The fish enters the aquarium before it leaves the carried ones. If adding fails, the
            // method returns here and the player still carries the fish.
            if (!db->addFish(id, item->fishId, engine::Clock::now())) return;
            carry->removeFish(item);
            GameMsgManager::send<MsgUIRemoveCarryFish>(*item);
            closeSelectWindow();
            return;
        }
        case eFishFarmSelect::FarmToFarm: {
            if (db->isFullFish(id)) break;
            if (!m_slot) return;
            // Taken first: the move empties and packs the slot records.
            const int fishId = m_slot->fishId;
            const int uid = m_slot->uid;
            const int from = db->curFishFarmId;
            // The views are touched only after the move has succeeded. The map then drops the fish
            // by its uid and the open aquarium window redraws its slots, so the fish no longer
            // appears where it came from.
            if (!db->moveFish(from, id, fishId, uid)) return;
            if (MapManager::isInstantiated()) MapManager::instance()->removeFishFarmFish(uid);
            if (auto* farm = GameUIManager::instance()->getWindowByPath<UIFishFarmWindow>(UIFishFarmWindow::kPath))
                if (UIFishFarmPanel* panel = farm->uiFishFarmPanel())
                    if (UIFishFarmSlots* slots = panel->uiFishFarmSlots()) slots->refresh();
            closeSelectWindow();
            // A sell window that is open at this point is closed too, as the fish has just left
            // the aquarium it was taken from.
            if (auto* sell = GameUIManager::instance()->getWindowByPath<UISellWindow>(UISellWindow::kPath)) sell->onClose();
            return;
        }
    }
    WindowHelper::openToastWindow(StringHelper::get(eString::FishFarmFull));
}

void UIFishFarmMapLayoutGroupItem::onBuy() { GameMsgManager::send<MsgUIRefreshFishFarmSelect>(); }

// --- the list --------------------------------------------------------------------------

void UIFishFarmMapLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFishFarmMapLayoutGroupCreateData>(createData);
    // The entries are rebuilt from the whole table on each call, so clearing first prevents
    // duplicates. If the create data is missing or of another type, the cells keep their defaults:
    // travel mode and no fish.
    clearDatas();
    auto* table = GameTableManager::instance()->getTable<FishFarmTable>(eTable::FishFarm);
    if (table) {
        table->forEach([&](int, FishFarmRow* row) {
            if (!row) return;
            auto cell = std::make_shared<UIFishFarmMapLayoutGroupItemCreateData>();
            cell->fishFarmRow = row;
            if (data) {
                cell->mode = data->mode;
                cell->carryItem = data->carryItem;
                cell->slot = data->slot;
            }
            addData(cell);
        });
    }
    reload();
    // The content is as wide as its cells, so every aquarium can be scrolled to.
    if (auto* rect = engine::ui::RectTransform::of(entity())) {
        // Template 0 is measured as the size of every cell, which holds because each entry made
        // above uses the same template. Without a template the size counts as 0.
        const float cell = itemPrefabCount() > 0 ? getItemSize(0).x : 0.f;
        const int n = static_cast<int>(getDataEnumerator().size());
        // There is one gap fewer than there are cells, hence the single kSpacing taken off, and a
        // padding at each end. Three cells 200 wide give 3 * 224 - 24 + 32 = 680, which is 600 for
        // cells, 48 for two gaps and 32 for padding. The height is kept.
        rect->setSizeDelta({n * (cell + kSpacing) - kSpacing + 2 * kPadding, rect->sizeDelta().y});
    }
}

// Searches the items that exist in the list and gives null when none belongs to the aquarium.
// Items of another type are passed over.
UIFishFarmMapLayoutGroupItem* UIFishFarmMapLayoutGroup::cellOf(int fishFarmId) const {
    for (const auto& ref : getItemEnumerator())
        if (auto* cell = dynamic_cast<UIFishFarmMapLayoutGroupItem*>(ref.get()); cell && cell->fishFarmId() == fishFarmId)
            return cell;
    return nullptr;
}

// --- the window ----------------------------------------------------------------------------

void UIFishFarmSelectWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textDescMap), "m_textDescMap is null");
    TLib::Console::assertion(static_cast<bool>(m_textDescSend), "m_textDescSend is null");
    TLib::Console::assertion(static_cast<bool>(m_skeleton), "m_skeleton is null");
    TLib::Console::assertion(static_cast<bool>(m_rectSkeleton), "m_rectSkeleton is null");
    TLib::Console::assertion(static_cast<bool>(m_rtScrollView), "m_rtScrollView is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishFarmMapLayoutGroup), "m_uiFishFarmMapLayoutGroup is null");
}

void UIFishFarmSelectWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFishFarmSelectWindowCreateData>(createData);
    const eFishFarmSelect mode = data ? data->mode : eFishFarmSelect::MoveFarm;
    // Everything that depends on the mode is hidden first, so the branches below only need to
    // switch on their own parts.
    if (m_textDescMap) m_textDescMap->entity()->setActive(false);
    if (m_textDescSend) m_textDescSend->entity()->setActive(false);
    if (m_rectSkeleton) m_rectSkeleton->entity()->setActive(false);
    if (mode == eFishFarmSelect::MoveFarm) {
        if (m_rtScrollView) m_rtScrollView->setAnchoredPosition({0, 0});
        if (m_textDescMap) m_textDescMap->entity()->setActive(true);
    } else {
        if (m_textDescSend) m_textDescSend->entity()->setActive(true);
        // Reading data without a test is sound here: missing data sets the mode to MoveFarm, which
        // takes the other branch. A missing slot or carried item gives fish id 0, for which
        // fishRow() returns null, so the fish picture stays hidden.
        const int fishId = mode == eFishFarmSelect::FarmToFarm ? (data->slot ? data->slot->fishId : 0)
                                                               : (data->carryItem ? data->carryItem->fishId : 0);
        if (const FishRow* row = fishRow(fishId); row && m_skeleton && m_rectSkeleton) {
            m_skeleton->setSprite(row->spriteName);
            m_rectSkeleton->entity()->setActive(true);
        }
    }
    auto list = std::make_shared<UIFishFarmMapLayoutGroupCreateData>();
    list->mode = mode;
    if (data) {
        list->carryItem = data->carryItem;
        list->slot = data->slot;
    }
    if (m_uiFishFarmMapLayoutGroup) m_uiFishFarmMapLayoutGroup->initialize(list);
}

// Refreshes the existing list without rebuilding its entries. The mode and fish stay those given
// to initialize().
void UIFishFarmSelectWindow::refresh() {
    UIGameWindow::refresh();
    if (m_uiFishFarmMapLayoutGroup) m_uiFishFarmMapLayoutGroup->refresh();
}

float UIFishFarmSelectWindow::getRatio() const {
    // A sprite has no pose to measure: it fills its slot as laid out.
    return m_skeleton && m_skeleton->sprite() ? 1.f : 0.f;
}

// --- the send window -----------------------------------------------------------------------

void UISendAquariumWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_fishLayoutGroupItem), "m_fishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_btnSendAquarium), "m_btnSendAquarium is null");
}

void UISendAquariumWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UISendAquariumWindowCreateData>(createData);
    // Missing data leaves the id at 0 and the callback empty. The fish details are then not filled
    // in, and onSendAquarium() does nothing.
    m_tableId = data ? data->tableId : 0;
    m_sendAquariumCallback = data ? data->sendAquariumCallback : nullptr;
    // Undoes the lock that onSendAquarium() puts on the button, in case the same window is
    // initialized again.
    if (m_btnSendAquarium) m_btnSendAquarium->setInteractable(true);
    const FishRow* row = fishRow(m_tableId);
    if (!row) return;
    if (m_textPrice) TextExtension::setText(m_textPrice.get(), ExtensionHelper::intComma(row->price));
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (m_fishLayoutGroupItem) {
        auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
        cell->tableId = m_tableId;
        m_fishLayoutGroupItem->initialize(cell);
    }
}

// Sends at most once for each callback received. The button is locked and the member emptied
// before the call, so a second tap, or a call back into this method from inside the callback,
// finds nothing to run.
void UISendAquariumWindow::onSendAquarium() {
    if (!m_sendAquariumCallback) return;
    if (m_btnSendAquarium) m_btnSendAquarium->setInteractable(false);
    // Moved into a local so that the function stays alive while it runs, even if the callback
    // changes this window's member. A moved-from std::function has no guaranteed state, so the
    // member is set to null explicitly.
    auto callback = std::move(m_sendAquariumCallback);
    m_sendAquariumCallback = nullptr;
    callback();
    onClose();
}
