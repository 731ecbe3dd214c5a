/*
 * Cuts the map table into rows of kMapsPerRow and gives each row to an item that holds a smaller
 * list. The outer initialize gathers MapRow pointers in table order, adds the rows, reloads and
 * then sizes the content. Each item passes its pointers, and later refresh and Dispose, on to its
 * inner UIMapLayoutGroup.
 */
#include "game/ui/map/UIMapGridLayoutGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/ui/map/UIMapLayoutGroup.h"

void UIMapGridLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Clearing first keeps a second initialize from adding the maps twice.
    removeAll();
    clearDatas();
    std::shared_ptr<UIMapGridLayoutGroupItemCreateData> row;
    if (auto* table = GameTableManager::instance()->getTable<MapTable>(eTable::Map)) {
        table->forEach([&](int, const MapRow* map) {
            if (!map) return;
            // A row is created only when a map needs it. Five maps give rows of 2, 2 and 1; four
            // give 2 and 2, with nothing left over to add as an empty row.
            if (!row) row = std::make_shared<UIMapGridLayoutGroupItemCreateData>();
            row->mapRows.push_back(map);
            if (static_cast<int>(row->mapRows.size()) == kMapsPerRow) {
                addData(row);
                row.reset();
            }
        });
    }
    // An odd map out makes a row of its own.
    if (row) addData(row);
    reload();
    fitContent();
}

void UIMapGridLayoutGroup::fitContent() {
    auto* rows = dynamic_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(m_layoutGroup.get());
    auto* rect = rows ? rows->entity()->transformAs<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const int n = static_cast<int>(getDataEnumerator().size());
    const engine::ui::Padding pad = rows->padding();
    // Three rows of 200 with spacing 10 and padding 5 + 5 give 600 + 20 + 10 = 630. The max keeps
    // an empty list from subtracting a gap, and item 0's height stands for every row.
    const float height = n * getItemSize(0).y + std::max(0, n - 1) * rows->spacing() + pad.top + pad.bottom;
    rect->setSizeDelta({rect->sizeDelta().x, height});
}

void UIMapGridLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_mapLayoutGroup), "m_mapLayoutGroup is null");
}

void UIMapGridLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto list = std::make_shared<UIMapLayoutGroupCreateData>();
    if (auto data = std::dynamic_pointer_cast<UIMapGridLayoutGroupItemCreateData>(createData))
        list->mapRows = data->mapRows;
    // Create data of another type still passes an empty list on, which clears maps shown before.
    if (m_mapLayoutGroup) m_mapLayoutGroup->initialize(list);
}

void UIMapGridLayoutGroupItem::refresh() {
    if (m_mapLayoutGroup) m_mapLayoutGroup->refresh();
}

void UIMapGridLayoutGroupItem::Dispose(bool disposing) {
    if (disposing && m_mapLayoutGroup) m_mapLayoutGroup->Dispose();
    UIGameLayoutGroupItem::Dispose(disposing);
}
