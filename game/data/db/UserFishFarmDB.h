#pragma once
// The FishFarm user database.
#include "game/data/UserDatabase.h"

class UserFishFarmDB : public UserDatabase {
public:
    static const engine::json::Schema<UserFishFarmDB>& schema();
};
