/*
 * Passes straight on to the "Start" scene once the base class has initialized, with plain load
 * data.
 */
#include "game/flow/scene/MapEditorScene.h"

#include <memory>

#include "game/data/keys/eScene.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"

void MapEditorScene::initialize() {
    GameScene::initialize();
    GameSceneManager::instance()->loadScene(eScene::Start, std::make_shared<GameLoadSceneData>());
}
