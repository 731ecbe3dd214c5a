#pragma once
// The Boat user database.
#include "game/data/UserDatabase.h"

class UserBoatDB : public UserDatabase {
public:
    static const engine::json::Schema<UserBoatDB>& schema();
};
