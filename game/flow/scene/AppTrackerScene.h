#pragma once
// The root of the "AppTracker" scene, where the player is asked about
// tracking before the game: its UI root (UIAppTrackerScene) does the asking
// and goes on to "Play".
#include "game/flow/scene/GameScene.h"

class AppTrackerScene : public GameScene {};
