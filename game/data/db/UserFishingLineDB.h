#pragma once
// The FishingLine user database.
#include "game/data/UserDatabase.h"

class UserFishingLineDB : public UserDatabase {
public:
    static const engine::json::Schema<UserFishingLineDB>& schema();
};
