#pragma once
// The equipment slot row, built into the inventory and into the play
// window's info panel. On the play window a slot tap opens the inventory.
#include "engine/scene/Templates.h"

class UIInvenEquipSlotPanel;

namespace InventoryTemplates {

// slotSize: one slot's side; the row is five slots wide with a gap of a
// quarter slot between them. The row's own rect is set by the caller.
UIInvenEquipSlotPanel* buildSlotRow(engine::Node row, float slotSize, bool onPlayWindow);

}  // namespace InventoryTemplates
