/*
 * Builds the house window's food and costume grids from their data tables and draws the single
 * cells. Each group clears itself, adds one create data per table row, pads with blank ones and
 * reloads. A cell keeps the table id and selector it was given and draws itself from the tables
 * and the user's saved data. A click is passed to the selector, which answers by calling select or
 * deselect on the cells. Those fades rely on a highlight resting at exactly 0 or 1.
 */
#include "game/ui/island/UIHouseLists.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/CharacterTable.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/ui/base/ILayoutGroupItemSelector.h"
#include "game/ui/island/IslandUI.h"

using IslandUI::db;
using IslandUI::tables;

// A panel can call this on a whole grid: deselecting a cell that rests at 0 compares 0 with a from
// of 1 and returns, so no tween starts for it.
void selectHighlight(engine::ui::CanvasGroup* highlight, bool selected) {
    if (!highlight) return;
    const float from = selected ? 0.f : 1.f;
    if (highlight->alpha() != from) return;
    // Tweens are looked up by the highlight, so an earlier one is dropped before the new fade
    // writes the same alpha.
    engine::tween::Tweens::kill(highlight);
    engine::tween::fade(highlight, selected ? 1.f : 0.f, 0.2f)->setEase(engine::tween::Ease::Linear)->setUnscaled();
}

// Create data of another type still fills the grid, but its cells get a null selector and ignore
// clicks.
void UIFoodItemLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFoodItemLayoutGroupCreateData>(createData);
    addItems(data ? data->selector : nullptr);
}

// Rebuilds from nothing, so a second call does not append the foods again. Cells follow the order
// in which the table hands out its rows.
void UIFoodItemLayoutGroup::addItems(ILayoutGroupItemSelector* selector) {
    removeAll();
    int n = 0;
    if (auto* table = tables()->getTable<FoodItemTable>(eTable::FoodItem)) {
        table->forEach([&](int id, const FoodItemRow*) {
            auto item = std::make_shared<UIFoodItemLayoutGroupItemCreateData>();
            item->tableId = id;
            item->selector = selector;
            addData(item);
            ++n;
        });
    }
    // Seven foods leave a remainder of 1, so two blanks are added and the loop stops at 9. Six
    // foods, or none, add no blanks.
    while (n % 3 != 0) {
        addData(std::make_shared<UIFoodItemLayoutGroupItemCreateData>());
        ++n;
    }
    reload();
}

// Returns a borrowed pointer to the first matching cell, or null. An id of 0 would match the first
// filler.
UIFoodItemLayoutGroupItem* UIFoodItemLayoutGroup::getItemById(int tableId) const {
    for (const auto& item : getItemEnumerator())
        if (auto* food = dynamic_cast<UIFoodItemLayoutGroupItem*>(item.get()); food && food->tableId() == tableId)
            return food;
    return nullptr;
}

void UIFoodItemLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_cgContent), "m_cgContent is null");
    TLib::Console::assertion(static_cast<bool>(m_objBlock), "m_objBlock is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_imgBuffIcon), "m_imgBuffIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_cgSelect), "m_cgSelect is null");
    TLib::Console::assertion(static_cast<bool>(m_objLockPanel), "m_objLockPanel is null");
    // The highlight has to start at exactly 0, or the first select would not fade it in.
    if (m_cgSelect) m_cgSelect->setAlpha(0.f);
}

void UIFoodItemLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFoodItemLayoutGroupItemCreateData>(createData);
    m_tableId = data ? data->tableId : 0;
    m_selector = data ? data->selector : nullptr;
    // Clears what an earlier binding of this cell may have left lit.
    if (m_cgSelect) m_cgSelect->setAlpha(0.f);
    refresh();
}

// The cell does not light itself: the selector does that, because the other cells must go dark in
// the same step.
void UIFoodItemLayoutGroupItem::onClick() {
    if (m_tableId == 0 || !m_selector) return;
    m_selector->select(this);
}

// Fillers stop after the block is switched on, before any table lookup. An id without a food row
// keeps its earlier icons and lock state.
void UIFoodItemLayoutGroupItem::refresh() {
    const bool filler = m_tableId == 0;
    if (m_cgContent) m_cgContent->entity()->setActive(!filler);
    IslandUI::setActive(m_objBlock.get(), filler);
    if (filler) return;
    const auto* food = tables()->findRow<FoodItemRow>(eTable::FoodItem, m_tableId);
    if (!food) return;
    IslandUI::setSprite(m_imgIcon.get(), ItemTableHelper::getIconName(m_tableId));
    if (const auto* buff = tables()->findRow<BuffTypeRow>(eTable::BuffType, food->buffTypeLinkId))
        IslandUI::setSprite(m_imgBuffIcon.get(), buff->iconName);
    auto* house = db<UserHouseDB>(eDB::House);
    // House ids are compared as ranks: a food needing house 3 is locked at house 2 and open from 3
    // upwards. Without house data it counts as locked.
    const bool open = house && house->tableId() >= food->needHouseId;
    IslandUI::setActive(m_objLockPanel.get(), !open);
    if (m_imgBuffIcon) m_imgBuffIcon->entity()->setActive(open);
    // A locked food shows as a half-transparent black silhouette. The colour is set in both cases
    // so that a refresh after an upgrade restores it.
    if (m_imgIcon) m_imgIcon->setColor(open ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.5f});
    if (m_cgContent) m_cgContent->setAlpha(open ? 1.f : 0.5f);
}

void UIFoodItemLayoutGroupItem::select() { selectHighlight(m_cgSelect.get(), true); }
void UIFoodItemLayoutGroupItem::deselect() { selectHighlight(m_cgSelect.get(), false); }

void UIHouseCostumeLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIHouseCostumeLayoutGroupCreateData>(createData);
    addItems(data ? data->selector : nullptr);
}

void UIHouseCostumeLayoutGroup::addItems(ILayoutGroupItemSelector* selector) {
    removeAll();
    int n = 0;
    if (auto* table = tables()->getTable<CharacterTable>(eTable::Character)) {
        table->forEach([&](int id, const CharacterRow*) {
            auto item = std::make_shared<UIHouseCostumeItemLayoutGroupItemCreateData>();
            item->tableId = id;
            item->selector = selector;
            addData(item);
            ++n;
        });
    }
    // Five costumes get four blanks. Nine or more get none, and a larger count is not rounded up
    // to full rows.
    for (; n < 9; ++n) addData(std::make_shared<UIHouseCostumeItemLayoutGroupItemCreateData>());
    reload();
}

void UIHouseCostumeLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objContent), "m_objContent is null");
    TLib::Console::assertion(static_cast<bool>(m_objBlock), "m_objBlock is null");
    TLib::Console::assertion(static_cast<bool>(m_cgSelect), "m_cgSelect is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    if (m_cgSelect) m_cgSelect->setAlpha(0.f);
}

void UIHouseCostumeLayoutGroupItem::initialize(
    const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIHouseCostumeItemLayoutGroupItemCreateData>(createData);
    m_tableId = data ? data->tableId : 0;
    m_selector = data ? data->selector : nullptr;
    // The costume in use starts highlighted.
    auto* characters = db<UserCharacterDB>(eDB::Character);
    // The id test keeps a filler from lighting up when the equipped id is 0. Starting at exactly 1
    // also lets a later deselect fade it out.
    if (m_cgSelect) m_cgSelect->setAlpha(characters && m_tableId > 0 && characters->equipId() == m_tableId ? 1.f : 0.f);
    refresh();
}

void UIHouseCostumeLayoutGroupItem::onClick() {
    if (m_tableId == 0 || !m_selector) return;
    m_selector->select(this);
}

// Ownership and price are not drawn here; the costume info panel shows them for the selected cell.
void UIHouseCostumeLayoutGroupItem::refresh() {
    const bool filler = m_tableId == 0;
    IslandUI::setActive(m_objContent.get(), !filler);
    IslandUI::setActive(m_objBlock.get(), filler);
    if (filler) return;
    if (const auto* row = tables()->findRow<CharacterRow>(eTable::Character, m_tableId))
        IslandUI::setSprite(m_imgIcon.get(), row->iconName);
}

void UIHouseCostumeLayoutGroupItem::select() { selectHighlight(m_cgSelect.get(), true); }
void UIHouseCostumeLayoutGroupItem::deselect() { selectHighlight(m_cgSelect.get(), false); }
