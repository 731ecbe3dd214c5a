#pragma once
// The root of the "LoadData" scene: saves the game being left, clears its
// timed works, then reloads the databases (a language change, skipping the
// tutorials) or applies downloaded cloud data, and loads "Play" afresh.
#include "engine/core/Routine.h"
#include "game/flow/scene/GameScene.h"

class LoadDataLoadSceneData;

class LoadDataScene : public GameScene {
public:
    void clearPrevData();
    void reloadData();
    // False, changing nothing, when the data is empty or does not check out whole.
    bool loadCloudData(const LoadDataLoadSceneData& loadData);
    void loadScene(const LoadDataLoadSceneData& loadData);

protected:
    void initialize() override;

private:
    engine::Routine coWait();
};
