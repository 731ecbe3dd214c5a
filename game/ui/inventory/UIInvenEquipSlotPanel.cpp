/*
 * Draws the slots from the equipment database and turns a tap on one into a scroll of the
 * inventory. refreshSlots asks the database what each slot's kind wears and goes through equipSlot
 * or unequipSlot, and both end in setIcon, which swaps the item picture and the empty one. Both
 * tap handlers end in the item panel's moveScrollPoseByType, and the play window's handler opens
 * the inventory first.
 */
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"

#include <memory>

#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/ui/window/WindowSprites.h"
#include "game/world/rig/Player.h"

void UIInvenEquipSlot::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgItemIcon), "m_imgItemIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_imgEmptyIcon), "m_imgEmptyIcon is null");
}

void UIInvenEquipSlot::setIcon(const std::string& sprite) {
    const bool has = !sprite.empty();
    if (m_imgItemIcon) {
        if (has) WindowSprites::apply(m_imgItemIcon.get(), sprite);
        m_imgItemIcon->entity()->setActive(has);
    }
    if (m_imgEmptyIcon) m_imgEmptyIcon->entity()->setActive(!has);
}

void UIInvenEquipSlot::onClickToScroll() {
    auto* inventory = GameUIManager::instance()->getWindowByPath<UIInventoryWindow>(eWindow::InventoryWindow);
    if (inventory && inventory->uiEquipmentItemPanel()) inventory->uiEquipmentItemPanel()->moveScrollPoseByType(m_slotType);
}

void UIInvenEquipSlot::onClickToInven() {
    PlayScene* scene = MsgTargets::playSceneByName();
    if (!scene) return;
    Player* player = MsgTargets::player(scene);
    // Either condition is enough: on land the window opens whatever the player's state, even with
    // no player, while in another scene state the player must exist and be idle.
    const bool idleAtSea = player && player->curStateCase() == FishingStateMachine::eCase::Idle;
    if (!idleAtSea && scene->getCurStateCase() != PlayStateMachine::eCase::Land) return;
    UIInventoryWindow* inventory = WindowHelper::openInventoryWindow(std::make_shared<UIGameWindowCreateData>());
    // The scroll comes after the opening because it reads block positions that the panel's
    // initialize lays out.
    if (inventory && inventory->uiEquipmentItemPanel()) inventory->uiEquipmentItemPanel()->moveScrollPoseByType(m_slotType);
}

void UIInvenEquipSlotPanel::awake() { TLib::Console::assertion(!m_slots.empty(), "m_slots is empty"); }

void UIInvenEquipSlotPanel::refreshSlots() {
    const auto* equips = DBHelper::getDB<UserEquipmentDB>(eDB::Equipment);
    for (const auto& slot : m_slots) {
        if (!slot) continue;
        const eEquipmentType type = slot->slotType();
        // Without a database every slot falls through to its empty look.
        if (equips && equips->isEquipped(type)) equipSlot(equips->getIdByType(type));
        else unequipSlot(type);
    }
}

void UIInvenEquipSlotPanel::equipSlot(int equipmentItemId) {
    auto* tables = GameTableManager::instance();
    const auto* equipment = tables->findRow<EquipmentItemRow>(eTable::EquipmentItem, equipmentItemId);
    const auto* item = tables->findRow<TotalItemRow>(eTable::TotalItem, equipmentItemId);
    // An id missing from either table leaves the slot as it was; it is not emptied.
    if (!equipment || !item) return;
    for (const auto& slot : m_slots)
        if (slot && slot->slotType() == equipment->equipmentType) {
            slot->setIcon(item->iconName);
            // Only the first slot of a kind is drawn, so the row must hold one slot per kind.
            return;
        }
}

void UIInvenEquipSlotPanel::unequipSlot(eEquipmentType type) {
    for (const auto& slot : m_slots)
        if (slot && slot->slotType() == type) {
            slot->setIcon("");
            return;
        }
}
