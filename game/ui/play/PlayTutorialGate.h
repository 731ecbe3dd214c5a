#pragma once
// Whether a tutorial that gates a HUD part is behind the player. One the
// tutorial table does not hold can never run, so it never keeps a part
// hidden.
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"

inline bool playTutorialDone(int tutorialId) {
    auto* db = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
    if (!db) return true;
    return db->isCompleted(tutorialId) || db->tutorials().count(tutorialId) == 0;
}
