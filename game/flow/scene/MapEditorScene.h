#pragma once
// The root of the "MapEditor" scene, the map makers' way into the game:
// opening it starts the game from its first scene.
#include "game/flow/scene/GameScene.h"

class MapEditorScene : public GameScene {
protected:
    void initialize() override;
};
