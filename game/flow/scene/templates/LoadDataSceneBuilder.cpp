// The data-reload scene "LoadData".
#include "engine/scene/SceneLoader.h"
#include "game/data/keys/eScene.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/LoadDataScene.h"
#include "game/flow/scene/UIGameScene.h"

// Unlike the start-up scenes it adds no loading manager; LoadDataScene takes its interface from
// parts.ui, so the parts are built first.
WM_SCENE(eScene::LoadData, [](engine::Scene& s) {
    GameSceneParts parts = buildGameSceneParts(s, "LoadDataScene");
    parts.root->addComponent<LoadDataScene>()->m_ui = parts.ui;
    finishGameScene(parts);
});
