#pragma once
// The loading steps that change scenes through the game's scene manager.
// The synchronous one finishes when the new scene's start reports 1 through
// the load data; the asynchronous one follows the engine's progress.
#include <memory>
#include <string>

#include "framework/ui/LoadingItem.h"
#include "game/flow/scene/GameLoadSceneData.h"

class GameLoadingItemLoadScene : public TLib::Loading::LoadingItemLoadScene {
public:
    GameLoadingItemLoadScene(std::string sceneName, std::shared_ptr<GameLoadSceneData> loadSceneData)
        : LoadingItemLoadScene(std::move(sceneName), std::move(loadSceneData)) {}

    // Without load data there is nothing to carry the report back: the step
    // logs, loads nothing and finishes, so the screen does not stay up.
    void run(TLib::Loading::ProgressCallback callback) override;
};

class GameLoadingItemAsyncLoadScene : public TLib::Loading::LoadingItemLoadScene {
public:
    GameLoadingItemAsyncLoadScene(std::string sceneName, std::shared_ptr<GameLoadSceneData> loadSceneData)
        : LoadingItemLoadScene(std::move(sceneName), std::move(loadSceneData)) {}

    void run(TLib::Loading::ProgressCallback callback) override;
};
