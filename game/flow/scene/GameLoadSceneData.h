#pragma once
// The data a game scene is loaded with. The loading step that loads the
// scene sets loadDoneCallback; the new scene's start calls it with 1.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/scene/LoadSceneData.h"

class GameLoadSceneData : public TLib::LoadSceneData {
public:
    std::function<void(float progress)> loadDoneCallback;
};

// To the play scene.
class PlayLoadSceneData : public GameLoadSceneData {
public:
    bool isReLoad = false;  // loaded again after a data reload
    bool isFirstInstall = false;  // no save file existed at start-up
};

// To the data-reload scene.
class LoadDataLoadSceneData : public GameLoadSceneData {
public:
    std::vector<uint8_t> data;  // downloaded cloud data; empty for a plain reload
    bool isReload = false;
};

// To the aquarium scene.
class AquariumLoadSceneData : public GameLoadSceneData {
public:
    int fishFarmId = 0;  // the aquarium to open
};

// To the tracking-permission scene, which hands it on to the play scene.
class AppTrackerLoadSceneData : public GameLoadSceneData {
public:
    bool isFirstInstall = false;
};
