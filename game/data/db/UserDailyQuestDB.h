#pragma once
// The DailyQuest user database.
#include "game/data/UserDatabase.h"

class UserDailyQuestDB : public UserDatabase {
public:
    static const engine::json::Schema<UserDailyQuestDB>& schema();
};
