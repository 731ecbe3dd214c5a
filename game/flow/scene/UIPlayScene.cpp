/*
 * Asserts on waking that the scene builder linked the area banner.
 */
#include "game/flow/scene/UIPlayScene.h"

#include "framework/core/console/Console.h"

void UIPlayScene::awake() {
    UIGameScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiAreaTitle), "m_uiAreaTitle is null");
}
