#pragma once
// The row of five equipment slots, in the inventory and on the play window:
// each slot shows its kind's equipped item or its empty look, and a tap
// scrolls the inventory to that kind (opening it from the play window).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/keys/eEquipmentType.h"

namespace engine::ui {
class Image;
}

class UIInvenEquipSlot : public engine::Component {
public:
    void awake() override;
    // An empty name shows the empty look.
    void setIcon(const std::string& sprite);
    // Inside the inventory: scroll it to this slot's kind.
    void onClickToScroll();
    // On the play window: open the inventory at this kind, only on the
    // island or while the angler is idle at sea.
    void onClickToInven();

    eEquipmentType slotType() const { return m_slotType; }

    eEquipmentType m_slotType = eEquipmentType::GuardBait;  // set in the template
    engine::Ref<engine::ui::Image> m_imgItemIcon;
    engine::Ref<engine::ui::Image> m_imgEmptyIcon;
};

class UIInvenEquipSlotPanel : public engine::Component {
public:
    void awake() override;
    // Drawn once when it first runs; later on request.
    void start() override { refreshSlots(); }
    // Redraws every slot from the equipment database.
    void refreshSlots();
    void equipSlot(int equipmentItemId);
    void unequipSlot(eEquipmentType type);

    const std::vector<engine::Ref<UIInvenEquipSlot>>& slots() const { return m_slots; }

    std::vector<engine::Ref<UIInvenEquipSlot>> m_slots;  // filled in the template
};
