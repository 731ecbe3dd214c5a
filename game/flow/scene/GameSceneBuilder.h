#pragma once
// What every game scene's builder lays down: the scene root with its UI
// root, the root canvas and the message-box canvas the UI manager finds by
// tag (the latter with its screen block), on the 1920 x 1080 design.
#include <functional>

#include "engine/core/Entity.h"

namespace engine {
class Scene;
}
class UIGameScene;

struct GameSceneParts {
    engine::Entity* root = nullptr;
    UIGameScene* ui = nullptr;
    engine::Entity* rootCanvas = nullptr;
    engine::Entity* messageBoxCanvas = nullptr;
};

// The scene root is made inactive, so that its components wake only once
// the builder has set their references: finishGameScene() wakes it.
GameSceneParts buildGameSceneParts(engine::Scene& scene, const char* rootName = "SceneRoot");
// The same with the scene's own UI root, added to the "UI" entity by makeUI.
GameSceneParts buildGameSceneParts(engine::Scene& scene, const char* rootName,
                                   const std::function<UIGameScene*(engine::Entity* ui)>& makeUI);
void finishGameScene(const GameSceneParts& parts);
// The game's loading-screen manager, made once for the run.
void addLoadingManager(engine::Scene& scene);
