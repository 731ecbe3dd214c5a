#pragma once
// The Equipment user database.
#include "game/data/UserDatabase.h"

class UserEquipmentDB : public UserDatabase {
public:
    static const engine::json::Schema<UserEquipmentDB>& schema();
};
