/*
 * Runs the house window: eating foods for timed buffs, getting and wearing costumes, and upgrading
 * the house. A clicked grid cell reaches its panel's select, which moves the highlight and passes
 * the cell's id to an info panel that redraws itself. The info panels' buttons check their
 * conditions again, change the user's saved data and then send messages or redraw. Panels must be
 * initialized before they are refreshed, and the window offers narrow refresh methods so that a
 * caller can redraw one part at a time.
 */
#include "game/ui/island/UIHouseWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/ePriceType.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/CharacterTable.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/helper/TimeHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIAddTimeBuff.h"
#include "game/flow/msg/MsgUIRefreshCostume.h"
#include "game/flow/msg/MsgUIRefreshFoodItem.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/island/IslandUI.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/island/UIHouseLists.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

using IslandUI::db;
using IslandUI::tables;

namespace {
// These lookups may return null, so callers test the row before using it.
const TotalItemRow* itemRow(int id) { return tables()->findRow<TotalItemRow>(eTable::TotalItem, id); }
const FoodItemRow* foodRow(int id) { return tables()->findRow<FoodItemRow>(eTable::FoodItem, id); }
// Accepts a null food and passes the null on, which lets onEat look up both rows first and test
// them together.
const BuffTypeRow* buffRow(const FoodItemRow* food) {
    return food ? tables()->findRow<BuffTypeRow>(eTable::BuffType, food->buffTypeLinkId) : nullptr;
}
}  // namespace

// ---- food info ----

void UIHouseFoodItemInfoPanel::awake() {
    // The assertions name a reference left unset in the layout; the methods below still test most
    // references before use.
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_imgBuffIcon), "m_imgBuffIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textBuff), "m_textBuff is null");
    TLib::Console::assertion(static_cast<bool>(m_btnEat), "m_btnEat is null");
    TLib::Console::assertion(static_cast<bool>(m_objLockPanel), "m_objLockPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textLock), "m_textLock is null");
    TLib::Console::assertion(static_cast<bool>(m_cgNeedItemPanel), "m_cgNeedItemPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiNeedItemLayoutGroup), "m_uiNeedItemLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_textBuffTime), "m_textBuffTime is null");
}

// Prepares the ingredient list. It has to run before the first setData, because refresh then adds
// entries to that list.
void UIHouseFoodItemInfoPanel::initialize() {
    if (m_uiNeedItemLayoutGroup)
        m_uiNeedItemLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
}

// The id is stored before drawing because refresh and onEat both read it from the member. An id of
// 0 leaves the old picture standing but makes onEat do nothing.
void UIHouseFoodItemInfoPanel::setData(int itemId) {
    m_itemId = itemId;
    refresh();
}

// Missing data counts as locked. Otherwise the rule matches the grid cell's: a food needing house
// 4 is locked at house 3 and open at 4, so cell and panel agree.
bool UIHouseFoodItemInfoPanel::isLocked() const {
    const FoodItemRow* food = foodRow(m_itemId);
    auto* house = db<UserHouseDB>(eDB::House);
    return !food || !house || house->tableId() < food->needHouseId;
}

void UIHouseFoodItemInfoPanel::refresh() {
    const FoodItemRow* food = m_itemId > 0 ? foodRow(m_itemId) : nullptr;
    // Nothing has been touched yet, so an unknown or zero id keeps the last food on display.
    if (!food) return;
    const bool locked = isLocked();
    // A locked food keeps its ingredients readable at quarter strength, but the group takes no
    // input and lets touches through to what lies behind.
    if (auto* cg = m_cgNeedItemPanel.get()) {
        cg->setAlpha(locked ? 0.25f : 1.f);
        cg->setInteractable(!locked);
        cg->setBlocksRaycasts(!locked);
    }
    IslandUI::setActive(m_objLockPanel.get(), locked);
    if (m_imgIcon) m_imgIcon->setColor(locked ? engine::Color{0, 0, 0, 0.5f} : engine::Color{1, 1, 1, 1});
    // The text names the house building and the level taken from the required house row. It is
    // filled in for open foods too, so it is ready whenever the lock panel is shown.
    if (const auto* need = tables()->findRow<HouseRow>(eTable::House, food->needHouseId))
        IslandUI::setText(m_textLock.get(), IslandUI::needBuildingText(StringHelper::get(need->nameLinkId), need->level));

    if (const TotalItemRow* item = itemRow(m_itemId)) {
        IslandUI::setSprite(m_imgIcon.get(), item->iconName);
        IslandUI::setText(m_textName.get(), StringHelper::get(item->nameId));
    }
    const BuffTypeRow* buff = buffRow(food);
    if (buff) {
        IslandUI::setSprite(m_imgBuffIcon.get(), buff->iconName);
        // Seconds go into the text as stored, while percentages are stored as fractions: 0.25 is
        // shown as 25. Another value type leaves the buff text as it was.
        if (buff->buffValueType == eBuffValueType::Sec)
            IslandUI::setText(m_textBuff.get(), StringHelper::get(buff->descId, buff->buffValue));
        else if (buff->buffValueType == eBuffValueType::Percent)
            IslandUI::setText(m_textBuff.get(), StringHelper::get(buff->descId, buff->buffValue * 100.f));
    }
    if (auto* list = m_uiNeedItemLayoutGroup.get()) {
        // Without this, each refresh would add the ingredients a second time.
        list->removeAll();
        list->addItems(food->needItemLinkIds, food->needItemCounts);
    }
    // A food without a buff row shows a duration of zero instead of the previous food's time.
    IslandUI::setText(m_textBuffTime.get(), TimeHelper::durationText(buff ? buff->buffDuration : 0.0));
}

// Tests everything that can fail before spending anything, so a refused meal costs no ingredients.
// After that the order is pay, add the buff, tell the other screens, count the quests and redraw.
void UIHouseFoodItemInfoPanel::onEat() {
    const FoodItemRow* food = m_itemId > 0 ? foodRow(m_itemId) : nullptr;
    const BuffTypeRow* buff = buffRow(food);
    auto* items = db<UserItemDB>(eDB::Item);
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    if (!food || !buff || !items || !buffs) return;
    // A food the house cannot cook yet is refused even if its button is reached.
    if (isLocked()) {
        IslandUI::playSound(eResource::SeFail);
        return;
    }
    // Checks the same two lists that use spends further down, so the test and the payment cannot
    // drift apart.
    if (!items->isEnoughResults(food->needItemLinkIds, food->needItemCounts).result) {
        IslandUI::playSound(eResource::SeFail);
        GameMsgManager::send<MsgYesNoMessageWindow>(
            StringHelper::get(eString::MsgNotEnoughMaterial),
            [] {
                // The farm window is opened from the close callback, so it is not stacked on the
                // window being closed.
                GameUIManager::instance()->closeLastWindow(
                    [] { WindowHelper::openFarmWindow(std::make_shared<UIGameWindowCreateData>()); });
            },
            nullptr, nullptr);
        return;
    }
    // Copied so that the buff, messages, quests and log name the same food even if the selection
    // changes on the way.
    const int id = m_itemId;
    items->use(food->needItemLinkIds, food->needItemCounts);
    // The buff is filed under its category together with the food's id, not the id of the buff
    // row.
    buffs->addBuff(buff->buffCategory, id);
    if (const TotalItemRow* item = itemRow(id)) IslandUI::playSound(item->useSoundResId);
    // Sent after the data has changed, so that a listener reading the databases finds the
    // ingredients spent and the buff added.
    GameMsgManager::send<MsgUIAddTimeBuff>(buff->buffCategory, id);
    GameMsgManager::send<MsgUIRefreshFoodItem>(id);
    IslandUI::toast(StringHelper::get(eString::MsgActivateBuff));
    // One meal counts for two quest types: the first is given 0 in place of an id, the second the
    // id of this food.
    QuestHelper::increaseQuestsValue(eQuestType::FoodItemEat, 1, 0);
    QuestHelper::increaseQuestsValue(eQuestType::FoodItemEatByType, 1, id);
    // Redraws the ingredient list now that some have been used up.
    refresh();
    FirebaseAnalytics::logEvent("EventFood", "EatFood", "Id_" + std::to_string(id));
}

// ---- costume info ----

void UIHouseCostumeInfoPanel::awake() {
    // The base class wakes first, then the four button faces and the shared labels are checked.
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_objEquipPanel), "m_objEquipPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objEquippedPanel), "m_objEquippedPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objBuyPanel), "m_objBuyPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objBuyAdsPanel), "m_objBuyAdsPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsIcon), "m_objAdsIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textAds), "m_textAds is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
}

// Takes the id from the selected cell. A filler's 0 makes refresh return early and also fails the
// row lookups behind the buy buttons.
void UIHouseCostumeInfoPanel::setData(int characterId) {
    m_characterId = characterId;
    refresh();
}

// Chooses at most one of four faces. An owned costume shows equipped or equip; one not owned shows
// a gold price or an advert button, and with another price type no face is shown.
void UIHouseCostumeInfoPanel::refresh() {
    if (m_characterId <= 0) return;
    const auto* row = tables()->findRow<CharacterRow>(eTable::Character, m_characterId);
    auto* characters = db<UserCharacterDB>(eDB::Character);
    if (!row || !characters) return;
    // The panel uses the row's sprite name, while the grid cell uses its icon name.
    IslandUI::setSprite(m_imgIcon.get(), row->spriteName);
    IslandUI::setText(m_textName.get(), StringHelper::get(row->nameId));
    // Hiding all four first means the branches below only have to switch one on, and no face stays
    // from the previous costume.
    for (auto* face : {m_objEquipPanel.get(), m_objEquippedPanel.get(), m_objBuyPanel.get(), m_objBuyAdsPanel.get()})
        IslandUI::setActive(face, false);
    // Ownership is tested before the price type, so a costume already held does not offer a
    // purchase again.
    if (characters->isAcquired(m_characterId)) {
        IslandUI::setActive(characters->equipId() == m_characterId ? m_objEquippedPanel.get() : m_objEquipPanel.get(),
                            true);
    } else if (row->priceType == ePriceType::Gold) {
        IslandUI::setActive(m_objBuyPanel.get(), true);
        IslandUI::setText(m_textPrice.get(), IslandUI::comma(row->goldPrice));
    } else if (row->priceType == ePriceType::Ads) {
        IslandUI::setActive(m_objBuyAdsPanel.get(), true);
    }
}

void UIHouseCostumeInfoPanel::onBuy() {
    const auto* row = tables()->findRow<CharacterRow>(eTable::Character, m_characterId);
    auto* items = db<UserItemDB>(eDB::Item);
    auto* characters = db<UserCharacterDB>(eDB::Character);
    // Only a costume on sale for gold and not yet held is sold.
    if (!row || !items || !characters || row->priceType != ePriceType::Gold || characters->isAcquired(m_characterId))
        return;
    // The exact price is enough: with a price of 500, 500 gold buys and 499 opens the shortage
    // window. If the gold row is missing, that window gets an empty name.
    if (items->getCount(UserItemDB::GoldItemId) < row->goldPrice) {
        const TotalItemRow* gold = itemRow(UserItemDB::GoldItemId);
        WindowHelper::openNotEnoughItemWindow(gold ? StringHelper::get(gold->nameId) : std::string());
        return;
    }
    // Payment and costume use this one copy of the id, whatever is selected by the time the log
    // line runs.
    const int id = m_characterId;
    items->use(UserItemDB::GoldItemId, row->goldPrice);
    acquire(id);
    FirebaseAnalytics::logEvent("EventCostume", "BuyCostume", "Id_" + std::to_string(id));
}

// Repeats the ownership and price checks before the advert starts, so nobody watches one for a
// costume already held or sold for gold. Without an advert manager the button does nothing.
void UIHouseCostumeInfoPanel::onBuyAds() {
    const auto* row = tables()->findRow<CharacterRow>(eTable::Character, m_characterId);
    auto* characters = db<UserCharacterDB>(eDB::Character);
    if (!row || !characters || row->priceType != ePriceType::Ads || characters->isAcquired(m_characterId)) return;
    if (!GameAdsManager::instance()) return;
    // The result arrives later, so the callback carries the id chosen at the click and not
    // whatever is selected when the advert ends.
    const int id = m_characterId;
    GameAdsManager::instance()->showAds(static_cast<eAdsSystem>(row->adsSystemId),
                                        [self = engine::Ref<UIHouseCostumeInfoPanel>(this), id](bool ok) {
                                            // Only a watched advert is a reward.
                                            if (!ok) return;
                                            FirebaseAnalytics::logEvent("EventAds", "AdsReward",
                                                                        "AdsGetCostume_Id_" + std::to_string(id));
                                            // The panel may be gone by the time the advert ends.
                                            // The costume is then written straight to the user's
                                            // data, without the toast and the refresh message.
                                            if (self) self->acquire(id);
                                            else if (auto* c = db<UserCharacterDB>(eDB::Character)) c->acquire(id);
                                        });
}

// The shared last step of both purchases. It checks neither price nor ownership, so a caller must
// have done that and taken any payment first.
void UIHouseCostumeInfoPanel::acquire(int characterId) {
    auto* characters = db<UserCharacterDB>(eDB::Character);
    if (!characters) return;
    characters->acquire(characterId);
    IslandUI::toast(StringHelper::get(eString::MsgAcquire, StringHelper::get(eString::Costume)));
    // Follows the data change, so a listener that redraws finds the costume owned.
    GameMsgManager::send<MsgUIRefreshCostume>();
}

// Reached for the costume last passed to setData; one that is not owned is refused without a sound
// or message.
void UIHouseCostumeInfoPanel::onEquip() {
    auto* characters = db<UserCharacterDB>(eDB::Character);
    if (!characters || !characters->isAcquired(m_characterId)) return;
    characters->equip(m_characterId);
    IslandUI::toast(StringHelper::get(eString::MsgEquipCostume));
}

// ---- panels ----

void UIHouseFoodItemPanel::initialize() {
    // The grid is built once, on the first call. Later calls redraw the existing cells, which
    // picks up a house level that has changed since.
    if (!m_initialized) {
        auto data = std::make_shared<UIFoodItemLayoutGroupCreateData>();
        // Makes this panel the receiver of the cells' clicks, so it has to outlive the grid.
        data->selector = this;
        if (m_uiFoodItemLayoutGroup) m_uiFoodItemLayoutGroup->initialize(data);
        if (m_uiFoodItemInfoPanel) m_uiFoodItemInfoPanel->initialize();
        m_initialized = true;
    } else {
        refresh();
    }
    // Runs on both paths, so reopening goes back to the first food. On the first call this is also
    // what fills the info panel, which is why that panel is initialized above.
    if (auto* grid = m_uiFoodItemLayoutGroup.get()) select(grid->getItemAtDataIndex(0));
}

void UIHouseFoodItemPanel::refresh() {
    if (m_uiFoodItemLayoutGroup) m_uiFoodItemLayoutGroup->refresh();
    if (m_uiFoodItemInfoPanel) m_uiFoodItemInfoPanel->refresh();
}

// Handles both clicks and the opening selection. A null item, as an empty grid may give, leaves
// the selection unchanged.
void UIHouseFoodItemPanel::select(TLib::UILayoutGroupItem* item) {
    auto* grid = m_uiFoodItemLayoutGroup.get();
    if (!item || !grid) return;
    m_selectIndex = grid->getIndex(item);
    // Walks the whole grid and not just the previous choice. Cells already dark ignore the
    // deselect, so normally two fades run: one in and one out.
    for (const auto& cell : grid->getItemEnumerator()) {
        auto* food = dynamic_cast<UIFoodItemLayoutGroupItem*>(cell.get());
        if (!food) continue;
        if (food == item) {
            food->select();
            // The info panel follows the highlight in the same step, so its eat button acts on the
            // lit food.
            if (m_uiFoodItemInfoPanel) m_uiFoodItemInfoPanel->setData(food->tableId());
        } else {
            food->deselect();
        }
    }
}

void UIHouseFoodItemPanel::Dispose(bool disposing) {
    // The grid goes first, while the panel its cells point back to still exists.
    if (m_uiFoodItemLayoutGroup) m_uiFoodItemLayoutGroup->Dispose();
    TLib::UIPanel::Dispose(disposing);
}

void UIHouseCostumePanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_objDescPanel), "m_objDescPanel is null");
}

// Works like the food panel, except that the costume info panel needs no set-up call before it is
// given an id.
void UIHouseCostumePanel::initialize() {
    if (!m_initialized) {
        auto data = std::make_shared<UIHouseCostumeLayoutGroupCreateData>();
        data->selector = this;
        if (m_uiCostumeLayoutGroup) m_uiCostumeLayoutGroup->initialize(data);
        m_initialized = true;
    } else {
        refresh();
    }
    // Opening selects the first costume, not the one being worn; selecting a cell changes what is
    // displayed and does not equip it.
    if (auto* grid = m_uiCostumeLayoutGroup.get()) select(grid->getItemAtDataIndex(0));
}

void UIHouseCostumePanel::refresh() {
    if (m_uiCostumeLayoutGroup) m_uiCostumeLayoutGroup->refresh();
    if (m_uiCostumeInfoPanel) m_uiCostumeInfoPanel->refresh();
}

// Finds the chosen cell by position, where the food panel compares pointers. This relies on the
// enumerator running in the same order as getIndex counts.
void UIHouseCostumePanel::select(TLib::UILayoutGroupItem* item) {
    auto* grid = m_uiCostumeLayoutGroup.get();
    if (!item || !grid) return;
    m_selectIndex = grid->getIndex(item);
    int index = 0;
    for (const auto& cell : grid->getItemEnumerator()) {
        auto* costume = dynamic_cast<UIHouseCostumeLayoutGroupItem*>(cell.get());
        if (costume && index == m_selectIndex) {
            costume->select();
            if (m_uiCostumeInfoPanel) m_uiCostumeInfoPanel->setData(costume->tableId());
        } else if (costume) {
            costume->deselect();
        }
        // Counts cells of another type too; skipping them would shift the later positions against
        // m_selectIndex.
        ++index;
    }
}

void UIHouseCostumePanel::Dispose(bool disposing) {
    // As in the food panel, the cells are released before the panel they report to.
    if (m_uiCostumeLayoutGroup) m_uiCostumeLayoutGroup->Dispose();
    TLib::UIPanel::Dispose(disposing);
}

// ---- window ----

void UIHouseWindow::awake() {
    // Checks the three content panels and the tab bar; the code below tolerates a missing one by
    // skipping its part.
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiFoodItemPanel), "m_uiFoodItemPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiCostumePanel), "m_uiCostumePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiBuildingUpgradePanel), "m_uiBuildingUpgradePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiHouseTab), "m_uiHouseTab is null");
}

void UIHouseWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The content is filled before a tab is chosen, so the tab that opens already has its cells
    // and info.
    if (m_uiFoodItemPanel) m_uiFoodItemPanel->initialize();
    if (m_uiCostumePanel) m_uiCostumePanel->initialize();
    if (m_uiBuildingUpgradePanel) m_uiBuildingUpgradePanel->initialize(eBuildingType::House);
    if (auto* tab = m_uiHouseTab.get()) {
        tab->initialize();
        auto* house = db<UserHouseDB>(eDB::House);
        // A house id above 0 opens on the foods. With an id of 0, or no house data, the window
        // opens on the upgrade tab instead.
        tab->setTab(static_cast<int>(house && house->tableId() > 0 ? eHouseTab::Food : eHouseTab::Upgrade));
    }
}

// Releases just the tab bar; the food and costume panels are released in onDestroy.
void UIHouseWindow::Dispose(bool disposing) {
    if (m_uiHouseTab) m_uiHouseTab->Dispose();
    UIGameWindow::Dispose(disposing);
}

void UIHouseWindow::onDestroy() {
    // Both grids are let go before the base class tears down the window.
    if (m_uiFoodItemPanel) m_uiFoodItemPanel->Dispose();
    if (m_uiCostumePanel) m_uiCostumePanel->Dispose();
    UIGameWindow::onDestroy();
}

// The pointer is borrowed from the window and is null when no tab bar is set.
UIBuildingTab* UIHouseWindow::uiHouseTab() const { return m_uiHouseTab.get(); }

void UIHouseWindow::refreshTab() {
    if (m_uiHouseTab) m_uiHouseTab->refresh();
}

// Redraws the faces for the selected costume and leaves the grid and its highlights alone.
void UIHouseWindow::refreshCostumeInfo() {
    if (m_uiCostumePanel && m_uiCostumePanel->m_uiCostumeInfoPanel) m_uiCostumePanel->m_uiCostumeInfoPanel->refresh();
}

// Redraws the cells in place; ids and highlights stay, since a costume cell's refresh touches
// neither.
void UIHouseWindow::refreshCostumeList() {
    if (m_uiCostumePanel && m_uiCostumePanel->m_uiCostumeLayoutGroup) m_uiCostumePanel->m_uiCostumeLayoutGroup->refresh();
}

// Useful after a house upgrade, when several foods may unlock at once.
void UIHouseWindow::refreshFoodList() {
    if (m_uiFoodItemPanel && m_uiFoodItemPanel->m_uiFoodItemLayoutGroup) m_uiFoodItemPanel->m_uiFoodItemLayoutGroup->refresh();
}

// Redraws one cell instead of the grid. False means no cell has that id, so a caller can tell that
// nothing was redrawn.
bool UIHouseWindow::refreshFoodItem(int tableId) {
    auto* grid = m_uiFoodItemPanel ? m_uiFoodItemPanel->m_uiFoodItemLayoutGroup.get() : nullptr;
    auto* cell = grid ? grid->getItemById(tableId) : nullptr;
    if (!cell) return false;
    cell->refresh();
    return true;
}

// Redraws lock state, buff and ingredients for the food already selected, and does nothing visible
// before a first selection.
void UIHouseWindow::refreshFoodInfo() {
    if (m_uiFoodItemPanel && m_uiFoodItemPanel->m_uiFoodItemInfoPanel) m_uiFoodItemPanel->m_uiFoodItemInfoPanel->refresh();
}
