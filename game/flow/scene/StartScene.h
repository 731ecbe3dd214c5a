#pragma once
// The root of the "Start" scene, where the game begins. Its end leaves the
// interface of the scenes that follow alone.
#include "game/flow/scene/GameScene.h"

class StartScene : public GameScene {};
