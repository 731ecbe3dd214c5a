/*
 * Fills a window with the details of one fish. The id from the create data is resolved to a table
 * row first, and everything shown comes from that row: the texts directly, the habitat list
 * through a second lookup in the map table, and the fish cell by passing the id on.
 */
#include "game/ui/catch/UIFishInfoWindow.h"

#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/map/UIMapMiniLayoutGroupItem.h"

void UIFishInfoWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_fishLayoutGroupItem), "m_fishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_mapMiniLayoutGroup), "m_mapMiniLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
}

void UIFishInfoWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFishInfoWindowCreateData>(createData);
    // Create data of another type gives id 0. The positive check then skips both table calls, so
    // getRow is reached only for an id that existRow has confirmed.
    m_tableId = data ? data->tableId : 0;
    auto* tables = GameTableManager::instance();
    const FishRow* row = m_tableId > 0 && tables->existRow(eTable::Fish, m_tableId)
                             ? tables->getRow<FishRow>(eTable::Fish, m_tableId)
                             : nullptr;
    if (!row) {
        TLib::Console::error("Unmatched table Id : {0}", m_tableId);
        // Returns before any widget is touched, so texts, maps and fish cell keep what they had.
        return;
    }
    if (m_textPrice) TextExtension::setText(m_textPrice.get(), ExtensionHelper::intComma(row->price));
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (m_textDesc) TextExtension::setText(m_textDesc.get(), StringHelper::get(row->descId));
    if (auto* list = m_mapMiniLayoutGroup.get()) {
        list->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        // Old entries are cleared so that the maps of a previous fish do not stay in front of the
        // new ones.
        list->clearDatas();
        for (int mapId : row->getHabitatMapIdsEnumerator()) {
            // Ids of 0 or below and maps without a row are skipped: habitats 3, 0 and 7 give two
            // cells if maps 3 and 7 exist. The single reload after the loop shows them together.
            if (mapId <= 0 || !tables->existRow(eTable::Map, mapId)) continue;
            auto cell = std::make_shared<UIMapMiniLayoutGroupItemCreateData>();
            cell->spriteName = tables->getRow<MapRow>(eTable::Map, mapId)->iconMiniName;
            list->addData(cell);
        }
        list->reload();
    }
    if (m_fishLayoutGroupItem) {
        auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
        cell->tableId = m_tableId;
        m_fishLayoutGroupItem->initialize(cell);
    }
}
