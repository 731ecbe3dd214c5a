#pragma once
// Whether a tutorial that gates a HUD part is behind the player. One that
// can never run (the tutorial table does not hold it, or its template is
// not there) never keeps a part hidden, or the part would stay hidden for
// good.
#include <string>

#include "engine/scene/Templates.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TutorialTable.h"

inline bool playTutorialDone(int tutorialId) {
    auto* db = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
    if (!db || db->isCompleted(tutorialId) || db->tutorials().count(tutorialId) == 0) return true;
    const TutorialRow* row = GameTableManager::instance()->findRow<TutorialRow>(eTable::Tutorial, tutorialId);
    return !row || !engine::Templates::exists("Tutorial/" + row->prefabName);
}
