#pragma once
// The Tutorial user database.
#include "game/data/UserDatabase.h"

class UserTutorialDB : public UserDatabase {
public:
    static const engine::json::Schema<UserTutorialDB>& schema();
};
