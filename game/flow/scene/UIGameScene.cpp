/*
 * Runs the base scene's start, then gives the UI manager this scene's canvas tags.
 */
#include "game/flow/scene/UIGameScene.h"

#include "game/data/keys/eTag.h"
#include "game/ui/base/GameUIManager.h"

void UIGameScene::initialize() {
    TLib::UIScene::initialize();
    GameUIManager::instance()->initialize(eTag::RootCanvas, eTag::MessageBoxCanvas, eTag::ScreenBlock);
}
