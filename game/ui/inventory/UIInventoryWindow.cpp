/*
 * Passes the window's opening, closing and refresh requests on to the item panel, which does the
 * work. The refresh methods go from the widest to the narrowest: the slot row, all lists with the
 * info panel, or a single cell. Each of them does nothing to the views when the panel is absent.
 */
#include "game/ui/inventory/UIInventoryWindow.h"

#include "framework/core/console/Console.h"
#include "game/data/keys/eTutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"

void UIInventoryWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiEquipmentItemPanel), "m_uiEquipmentItemPanel is null");
}

void UIInventoryWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // Before the tutorial, so that it starts with the lists built and the first item selected.
    if (m_uiEquipmentItemPanel) m_uiEquipmentItemPanel->initialize();
    TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::FishingItem), false);
}

void UIInventoryWindow::onDestroy() {
    // The panel releases its lists before the base class tears the window down.
    if (m_uiEquipmentItemPanel) m_uiEquipmentItemPanel->Dispose();
    UIGameWindow::onDestroy();
}

void UIInventoryWindow::Dispose(bool disposing) { UIGameWindow::Dispose(disposing); }

void UIInventoryWindow::refreshSlots() {
    m_note.note("slotPanel.refreshSlots");
    if (auto* panel = m_uiEquipmentItemPanel.get(); panel && panel->slotPanel()) panel->slotPanel()->refreshSlots();
}

void UIInventoryWindow::refreshEquipmentLists() {
    m_note.note("equipmentLists.refresh");
    if (m_uiEquipmentItemPanel) m_uiEquipmentItemPanel->refreshLists();
}

bool UIInventoryWindow::refreshEquipmentItem(int tableId) {
    auto* cell = m_uiEquipmentItemPanel ? m_uiEquipmentItemPanel->getItemById(tableId) : nullptr;
    if (!cell) return false;
    m_note.note("equipmentItem.refresh " + std::to_string(tableId));
    // Only this cell is redrawn; the info panel keeps what it shows, and onMake refreshes it on
    // its own.
    cell->refresh();
    return true;
}
