#pragma once
// The root of the "LoadData" scene: saves the game being left, clears its
// timed works, then reloads the databases (a language change, skipping the
// tutorials) or applies downloaded cloud data, and loads "Play" afresh.
//
// A cloud load clears nothing until its blob has been applied whole: the
// timed works of the game being left stay until then, and a blob that is
// empty or does not check out keeps the local game as it was and is reported
// (a message the player closes) before "Play" comes back.
#include <memory>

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
    // The player is told the cloud data was not applied; closing the message goes back to "Play".
    void reportCloudLoadFailed(std::shared_ptr<LoadDataLoadSceneData> loadData);

protected:
    void initialize() override;

private:
    engine::Routine coWait();
    // The load data the scene was loaded with (a plain reload when it has none).
    std::shared_ptr<LoadDataLoadSceneData> sceneLoadData() const;
    bool m_isLeaving = false;
};
