#pragma once
// Which equipment item is equipped in each of the five slots. The stock of
// an equipped item stays in the item database; casting uses it up.
#include <map>
#include <optional>

#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eEquipmentType.h"

class UserEquipmentDB : public UserDatabase {
public:
    // Slot number (eEquipmentType) to the equipped EquipmentItem id; 0 = empty.
    const std::map<int, int>& equips() const { return m_equips; }

    // Gives every slot an entry (empty when new) and empties slots whose
    // item the tables no longer have.
    void constructorArray() override;

    int getIdByType(eEquipmentType type) const;
    bool isEquipped(eEquipmentType type) const;
    bool isEquipped(int tableId) const;
    // The equipped row's abilityValue; none when the slot is empty.
    std::optional<float> tryGetEquipAbilityValue(eEquipmentType type) const;

    // Replaces the slot's item (unequipping the old one first), recalculates
    // the fishing status, switches the hook effect on and saves.
    void equip(eEquipmentType type, int tableId);
    // Empties the slot, recalculates the status, switches the effect off and saves.
    void unequip(eEquipmentType type);
    // Uses count of the equipped item; empties the slot when the stock left
    // cannot pay for another such use.
    void useEquipped(eEquipmentType type, int count);

    static const engine::json::Schema<UserEquipmentDB>& schema();

private:
    static bool isSlot(int type);

    std::map<int, int> m_equips;
};
