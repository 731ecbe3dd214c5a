#pragma once
// The inventory: the equipment lists by kind, the selected item's info and
// the slot row. It stays in memory between openings; every opening selects
// the first item again.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"

class UIInventoryWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIInventoryWindow/UIInventoryWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onDestroy() override;

    UIInvenEquipmentItemPanel* uiEquipmentItemPanel() const { return m_uiEquipmentItemPanel.get(); }

    // What the refresh messages ask of the open inventory.
    void refreshSlots();
    void refreshEquipmentLists();
    // False when no cell shows that item.
    bool refreshEquipmentItem(int tableId);

    engine::Ref<UIInvenEquipmentItemPanel> m_uiEquipmentItemPanel;

protected:
    void Dispose(bool disposing) override;
};
