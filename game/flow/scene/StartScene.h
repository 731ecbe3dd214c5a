#pragma once
// The root of the "Start" scene, where the game begins: the device options,
// the settings assets, the notification channel and analytics, then "Init".
// Its end leaves the interface of the scenes that follow alone.
#include "game/flow/scene/GameScene.h"

class StartScene : public GameScene {
public:
    void loadScene();

protected:
    void initialize() override;
};
