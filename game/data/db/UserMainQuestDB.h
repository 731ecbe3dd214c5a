#pragma once
// The MainQuest user database.
#include "game/data/UserDatabase.h"

class UserMainQuestDB : public UserDatabase {
public:
    static const engine::json::Schema<UserMainQuestDB>& schema();
};
