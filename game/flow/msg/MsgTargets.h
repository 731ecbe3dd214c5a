#pragma once
// Where the game's messages find what they act on: the current play or
// aquarium scene (none while a scene loads), the player rig, and open
// windows by path.
#include <string>

#include "game/ui/base/GameUIManager.h"

class PlayScene;
class FishFarmScene;
class Player;
class FishHook;
class UIPlayWindow;

class MsgTargets {
public:
    // The current scene root when it is a PlayScene.
    static PlayScene* playScene();
    // The same, only while the current scene is named "Play".
    static PlayScene* playSceneByName();
    static FishFarmScene* fishFarmSceneByName();
    static Player* player(PlayScene* scene);
    static FishHook* hook(PlayScene* scene);

    template <class W>
    static W* window(const std::string& path) {
        if (!GameUIManager::isInstantiated()) return nullptr;
        return GameUIManager::instance()->getWindowByPath<W>(path);
    }
    static UIPlayWindow* playWindow();
};
