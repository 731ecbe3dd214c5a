/*
 * Lays down the entities shared by the game scenes and returns them, so that a scene's builder can
 * add its own parts and set references. The calls have an order: buildGameSceneParts() leaves the
 * root inactive, the builder fills it in, and finishGameScene() wakes it.
 */
#include "game/flow/scene/GameSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eTag.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UIGameScene.h"

namespace {
engine::Entity* canvas(engine::Scene& s, const char* tag, int sortingOrder) {
    // The tag serves as the entity's name as well.
    engine::Node node(s.createRoot(tag));
    node.fullScreen().tag(tag);
    node.add<engine::ui::Canvas>()->setSortingOrder(sortingOrder);
    node.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    return node.entity();
}
}  // namespace

GameSceneParts buildGameSceneParts(engine::Scene& s, const char* rootName) {
    return buildGameSceneParts(s, rootName, [](engine::Entity* ui) { return ui->addComponent<UIGameScene>(); });
}

GameSceneParts buildGameSceneParts(engine::Scene& s, const char* rootName,
                                   const std::function<UIGameScene*(engine::Entity* ui)>& makeUI) {
    GameSceneParts parts;
    parts.root = s.createRoot(rootName);
    // Woken when the builder is done, with its references set (finishGameScene).
    parts.root->setActive(false);
    parts.ui = makeUI(parts.root->createChild("UI"));
    parts.rootCanvas = canvas(s, eTag::RootCanvas, 0);
    // Order 100 against the root canvas's 0 draws message boxes above the ordinary interface.
    parts.messageBoxCanvas = canvas(s, eTag::MessageBoxCanvas, 100);
    engine::Node block(parts.messageBoxCanvas->createChild(eTag::ScreenBlock));
    auto* image = block.fullScreen().tag(eTag::ScreenBlock).add<engine::ui::Image>();
    // Zero alpha keeps the full-screen block invisible.
    image->setColor({0, 0, 0, 0});
    return parts;
}

void addLoadingManager(engine::Scene& s) {
    // Each builder may call this: once a manager exists, the call adds nothing. A template that
    // fails to build adds nothing either.
    if (GameUILoadingManager::isInstantiated()) return;
    if (auto tree = engine::Templates::build(GameUILoadingManager::kTemplatePath)) s.addRoot(std::move(tree));
}

void finishGameScene(const GameSceneParts& parts) { parts.root->setActive(true); }
