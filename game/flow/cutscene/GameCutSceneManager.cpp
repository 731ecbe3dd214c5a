/*
 * Turns a CutScene table id into a play-list entry of the core manager, which knows cut scenes by
 * name. Both overloads look the row up through rowOf, put it into the create data and pass the
 * row's name on. An id without a row ends in a warning and false, and nothing is queued.
 */
#include "game/flow/cutscene/GameCutSceneManager.h"

#include <exception>

#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/GameTableManager.h"

namespace {
const CutSceneRow* rowOf(int cutsceneId) {
    GameTableManager* tables = GameTableManager::instance();
    const CutSceneRow* row = nullptr;
    try {
        // Existence is asked first, so that an unknown id ends as a null row and the warning
        // below.
        if (tables->existRow(eTable::CutScene, cutsceneId))
            row = tables->getRow<CutSceneRow>(eTable::CutScene, cutsceneId);
    } catch (const std::exception&) {
        // The table itself is missing: the same as a missing row.
    }
    if (!row) TLib::Console::warning("Failed addPlayList(), CutScene row {0} is not found", cutsceneId);
    return row;
}
}  // namespace

bool GameCutSceneManager::addPlayList(int cutsceneId, std::shared_ptr<GameCutSceneCreateData> createData) {
    const CutSceneRow* row = rowOf(cutsceneId);
    if (!row) return false;
    // Null is allowed, since the row needs an object to travel in. A caller's own object is
    // written to, so one shared between two calls ends up with the later row.
    if (!createData) createData = std::make_shared<GameCutSceneCreateData>();
    createData->cutSceneRow = row;
    return CutSceneManagerCore::addPlayList(row->name, createData);
}

bool GameCutSceneManager::addPlayListFirst(int cutsceneId, std::shared_ptr<GameCutSceneCreateData> createData) {
    const CutSceneRow* row = rowOf(cutsceneId);
    if (!row) return false;
    if (!createData) createData = std::make_shared<GameCutSceneCreateData>();
    createData->cutSceneRow = row;
    return CutSceneManagerCore::addPlayListFirst(row->name, createData);
}

bool GameCutSceneManager::isAnyPlaying() { return isInstantiated() && instance()->isPlaying(); }
