#pragma once
// The root of the "Cartoon" scene: the intro cartoon as a scene of its own.
// Its start ends the loading screen that brought it and plays the cartoon
// cut scene, whose end marks the cartoon seen and loads "Play".
#include "engine/core/Object.h"
#include "game/flow/scene/GameScene.h"

class CartoonCutScene;

class CartoonScene : public GameScene {
public:
    void awake() override;

    engine::Ref<CartoonCutScene> m_cartoonCutScene;  // set in the scene's builder

protected:
    void initialize() override;
};
