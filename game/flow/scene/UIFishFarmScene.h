#pragma once
// The aquarium scene's UI root: the game's UI root with the area banner.
#include "engine/core/Object.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/ui/play/UIAreaTitle.h"

class UIFishFarmScene : public UIGameScene {
public:
    engine::Ref<UIAreaTitle> m_uiAreaTitle;

    UIAreaTitle* uiAreaTitle() const override { return m_uiAreaTitle.get(); }
};
