#pragma once
// The game's cut-scene manager: cut scenes queued by CutScene table id.
#include <memory>

#include "game/flow/cutscene/CutSceneManager.h"
#include "game/flow/cutscene/GameCutScene.h"

class GameCutSceneManager : public CutSceneManager<GameCutSceneManager> {
public:
    using CutSceneManagerCore::addPlayList;
    using CutSceneManagerCore::addPlayListFirst;
    // False (logged) for a row the table lacks or a name nothing bears.
    bool addPlayList(int cutsceneId, std::shared_ptr<GameCutSceneCreateData> createData);
    bool addPlayListFirst(int cutsceneId, std::shared_ptr<GameCutSceneCreateData> createData);

    // Whether a cut scene is playing, false when no manager exists.
    static bool isAnyPlaying();
};
