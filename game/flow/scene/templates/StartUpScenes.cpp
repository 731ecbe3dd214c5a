// The start-up scenes: "Start" (the first scene of the run) and "Init".
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "game/data/keys/eScene.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/InitScene.h"
#include "game/flow/scene/StartScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "services/store/AndroidVersionChecker.h"

// Only the common parts and the loading manager are needed; StartScene does the rest from its
// component.
WM_SCENE(eScene::Start, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "StartScene");
    parts.root->addComponent<StartScene>()->m_ui = parts.ui;
    finishGameScene(parts);
});

// The version checker stands on a root object of its own, apart from the scene's root, and
// InitScene reaches it through the reference set here. Both must exist before they are linked.
WM_SCENE(eScene::Init, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "InitScene");
    auto* checker = s.createRoot("AndroidVersionChecker")->addComponent<TLib::AndroidVersionChecker>();
    auto* init = parts.root->addComponent<InitScene>();
    init->m_ui = parts.ui;
    init->m_androidVersionChecker = checker;
    finishGameScene(parts);
});
