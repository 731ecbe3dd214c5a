#pragma once
// The FarmAnimal user database.
#include "game/data/UserDatabase.h"

class UserFarmAnimalDB : public UserDatabase {
public:
    static const engine::json::Schema<UserFarmAnimalDB>& schema();
};
