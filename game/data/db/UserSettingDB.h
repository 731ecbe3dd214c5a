#pragma once
// The Setting user database.
#include "game/data/UserDatabase.h"

class UserSettingDB : public UserDatabase {
public:
    static const engine::json::Schema<UserSettingDB>& schema();
};
