/*
 * Ties three parts together through one selected item id. The outer panel is the selector that
 * every cell reports to; it passes the chosen id to the info panel, which keeps it and applies its
 * buttons to it. The Ref members are filled by the window template, so they must be set before
 * awake checks them and initialize uses them.
 */
#pragma once
// The inventory's contents: the five kind lists in one vertical scroll area,
// the info panel of the selected item (its stars, count, craft cost and the
// equip, unequip and make buttons) and the slot row.
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/data/keys/eEquipmentType.h"
#include "game/ui/inventory/UIEquipmentItemLayoutGroup.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class UIInvenEquipmentItemInfoPanel : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    void refresh() override;
    // Stores the id before redrawing, since refresh and the button handlers read only the stored
    // one.
    void setData(int itemId);

    void onEquip();
    void onUnequip();
    void onMake();

    int itemId() const { return m_itemId; }

    // In order from left to right: refresh lights the first ones up to the item's grade.
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Text> m_textMiniItemCount;
    engine::Ref<engine::ui::Image> m_imgMiniItemIcon;
    engine::Ref<engine::Entity> m_objEquipButton;
    engine::Ref<engine::Entity> m_objUnEquipButton;
    engine::Ref<UINeedItemLayoutGroup> m_uiNeedItemLayoutGroup;

private:
    // Stays 0 until a cell is selected.
    int m_itemId = 0;
};

class UIInvenEquipmentItemPanel : public TLib::UIPanel, public ILayoutGroupItemSelector {
public:
    using TLib::UIPanel::Dispose;

    void awake() override;
    void initialize() override;
    void select(TLib::UILayoutGroupItem* item) override;
    // The panel supports only direct selection; the selector's other requests do nothing here.
    void selectFirst() override {}
    void selectLast() override {}
    void reselect() override {}

    // Each cell re-reads its count and marks, then the info panel.
    void refreshLists();
    UIEquipmentItemLayoutGroupItem* getItemById(int tableId) const;
    void moveScrollPoseByType(eEquipmentType type);

    UIInvenEquipmentItemInfoPanel* uiEquipmentItemInfoPanel() const { return m_uiEquipmentItemInfoPanel.get(); }
    const std::vector<engine::Ref<UIEquipmentItemLayoutGroup>>& uiEquipmentItemLayoutGroups() const {
        return m_uiEquipmentItemLayoutGroups;
    }
    UIInvenEquipSlotPanel* slotPanel() const { return m_slotPanel.get(); }
    engine::ui::ScrollRect* scrollRect() const { return m_scrollRect.get(); }

    engine::Ref<UIInvenEquipmentItemInfoPanel> m_uiEquipmentItemInfoPanel;
    // The order counts: blocks are stacked in it, and the first list supplies the cell selected on
    // opening.
    std::vector<engine::Ref<UIEquipmentItemLayoutGroup>> m_uiEquipmentItemLayoutGroups;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    engine::Ref<UIInvenEquipSlotPanel> m_slotPanel;

protected:
    void Dispose(bool disposing) override;

private:
    // Needs the lists to hold their cells already, as it measures them by count.
    void layoutKinds();
    // Set by the first initialize and not reset, so later openings refresh the lists rather than
    // build them again.
    bool m_initialized = false;
};
