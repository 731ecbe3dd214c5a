/*
 * Shows one aquarium fish for sale and passes the answer on, without selling anything itself.
 * initialize copies the slot and the callback out of the creation data and fills the labels and
 * picture from the fish's table row. onYes runs that callback, while onOpenFishFarmSelect hands
 * the same slot to the window that moves fish between farms.
 */
#include "game/ui/catch/UISellWindow.h"

#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/aquarium/UIFishFarmSelectWindowCreateData.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"

void UISellWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_fishLayoutGroupItem), "m_fishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
}

void UISellWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UISellWindowCreateData>(createData);
    m_slot = data ? data->slot : std::nullopt;
    yesCallback = data ? data->yesCallback : nullptr;
    // The callback is already stored at this point, so a missing slot leaves the labels and
    // picture untouched but not the yes action.
    if (!m_slot) return;
    const int fishId = m_slot->fishId;
    auto* tables = GameTableManager::instance();
    // The row is checked before getRow, so an id that is zero, negative or not in the table is
    // logged and nothing is filled in.
    if (fishId <= 0 || !tables->existRow(eTable::Fish, fishId)) {
        TLib::Console::error("Unmatched table Id : {0}", fishId);
        return;
    }
    const FishRow* row = tables->getRow<FishRow>(eTable::Fish, fishId);
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (m_textPrice) TextExtension::setText(m_textPrice.get(), UICarryWindow::priceText(row->price, m_textPrice->fontSize()));
    if (m_fishLayoutGroupItem) {
        auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
        cell->tableId = fishId;
        m_fishLayoutGroupItem->initialize(cell);
    }
}

void UISellWindow::onYes() {
    // Runs before onClose, while the window and its slot are still in place.
    if (yesCallback) yesCallback();
    onClose();
}

void UISellWindow::onOpenFishFarmSelect() {
    auto data = std::make_shared<UIFishFarmSelectWindowCreateData>();
    data->mode = UIFishFarmSelectWindowCreateData::eMode::FarmToFarm;
    // The slot is copied, possibly empty, and this window stays open behind the selection.
    data->slot = m_slot;
    WindowHelper::openFishFarmSelectWindow(data);
}
