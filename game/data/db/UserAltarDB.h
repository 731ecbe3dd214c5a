#pragma once
// The Altar user database.
#include "game/data/UserDatabase.h"

class UserAltarDB : public UserDatabase {
public:
    static const engine::json::Schema<UserAltarDB>& schema();
};
