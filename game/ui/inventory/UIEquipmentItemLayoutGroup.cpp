/*
 * Lists the equipment of one type as cells in full rows and keeps each cell in step with the
 * player's data. The group turns matching table rows into create data, pads the last row with
 * fillers and reloads. Each cell then reads its id and selector from that data and looks up icon,
 * count and equipped state by the id. A cell without a positive id is a filler, which shows only
 * its block and ignores taps. A tap on a real cell goes to the selector, which is passed down from
 * the group's create data.
 */
#include "game/ui/inventory/UIEquipmentItemLayoutGroup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/ui/window/WindowSprites.h"

void UIEquipmentItemLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Create data of another type casts to null, and the list is then built without a selector.
    addItems(std::dynamic_pointer_cast<UIEquipmentItemLayoutGroupCreateData>(createData));
}

void UIEquipmentItemLayoutGroup::addItems(const std::shared_ptr<UIEquipmentItemLayoutGroupCreateData>& createData) {
    // Clearing first lets the list be filled again without doubling its entries.
    clearDatas();
    // A plain pointer that every real cell keeps, so the selector must outlive the cells.
    ILayoutGroupItemSelector* selector = createData ? createData->selector : nullptr;
    int count = 0;
    GameTableManager::instance()->getTable<EquipmentItemTable>(eTable::EquipmentItem)->forEach(
        [&](int id, const EquipmentItemRow* row) {
            if (!row || row->equipmentType != m_equipmentType) return;
            auto data = std::make_shared<UIEquipmentItemLayoutGroupItemCreateData>();
            data->tableId = id;
            data->selector = selector;
            addData(data);
            ++count;
        });
    // The outer remainder matters when the rows are already full. With rows of 5, 7 items need 3
    // fillers, while 10 need 0 where the inner part alone would give 5. An empty list gets none.
    addEmptyItems((kRowLength - count % kRowLength) % kRowLength);
    reload();
}

void UIEquipmentItemLayoutGroup::addEmptyItems(int count) {
    for (int i = 0; i < count; ++i) addData(std::make_shared<UIEquipmentItemLayoutGroupItemCreateData>());
}

// Searches the existing cells one by one and returns null when none matches. Pass a real item's
// id, since fillers have no id of their own.
UIEquipmentItemLayoutGroupItem* UIEquipmentItemLayoutGroup::getItemById(int tableId) const {
    for (const auto& ref : getItemEnumerator()) {
        auto* cell = dynamic_cast<UIEquipmentItemLayoutGroupItem*>(ref.get());
        if (cell && cell->tableId() == tableId) return cell;
    }
    return nullptr;
}

void UIEquipmentItemLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objContent), "m_objContent is null");
    TLib::Console::assertion(static_cast<bool>(m_objBlock), "m_objBlock is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
    TLib::Console::assertion(static_cast<bool>(m_objEquipped), "m_objEquipped is null");
    TLib::Console::assertion(static_cast<bool>(m_imgEquippedIcon), "m_imgEquippedIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objSelect), "m_objSelect is null");
    if (m_objSelect) m_objSelect->setActive(false);
}

void UIEquipmentItemLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIEquipmentItemLayoutGroupItemCreateData>(createData);
    // Missing or foreign create data gives id 0, which turns the cell into a filler.
    m_tableId = data ? data->tableId : 0;
    m_selector = data ? data->selector : nullptr;
    // Drops any highlight left from earlier use before the new content is shown.
    deselect();
    refresh();
}

void UIEquipmentItemLayoutGroupItem::refresh() {
    UIGameLayoutGroupItem::refresh();
    const bool filler = m_tableId <= 0;
    if (m_objBlock) m_objBlock->setActive(filler);
    if (m_objContent) m_objContent->setActive(!filler);
    // Fillers stop here, before any table or database is asked about an id that stands for no
    // item.
    if (filler) return;
    auto* tables = GameTableManager::instance();
    const auto* item = tables->findRow<TotalItemRow>(eTable::TotalItem, m_tableId);
    const auto* equipment = tables->findRow<EquipmentItemRow>(eTable::EquipmentItem, m_tableId);
    // If the item has no row the icon keeps its former sprite.
    if (item) WindowSprites::apply(m_imgIcon.get(), item->iconName);
    const auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (m_textCount) {
        // Without an item database the count reads 0 rather than staying blank.
        m_textCount->setText(std::to_string(items ? items->getCount(m_tableId) : 0));
        m_textCount->entity()->setActive(true);
    }
    const auto* equips = DBHelper::getDB<UserEquipmentDB>(eDB::Equipment);
    const bool equipped = equips && equips->isEquipped(m_tableId);
    if (m_objEquipped) m_objEquipped->setActive(equipped);
    if (equipped && equipment) WindowSprites::apply(m_imgEquippedIcon.get(), equipment->equippedIconName);
}

void UIEquipmentItemLayoutGroupItem::onClick() {
    // Comes before the base handler, so a filler's tap has no effect at all.
    if (m_tableId <= 0) return;
    UIGameLayoutGroupItem::onClick();
    // The cell does not highlight itself here. It reports to the selector, and the mark changes
    // only through select and deselect.
    if (m_selector) m_selector->select(this);
}

void UIEquipmentItemLayoutGroupItem::select() {
    if (m_objSelect) m_objSelect->setActive(true);
}

void UIEquipmentItemLayoutGroupItem::deselect() {
    if (m_objSelect) m_objSelect->setActive(false);
}

// The mark's own active flag is the only record of the selection, so a cell without that object
// never counts as selected.
bool UIEquipmentItemLayoutGroupItem::isSelected() const { return m_objSelect && m_objSelect->activeSelf(); }
