#pragma once
// The steps of a loading screen. A step reports progress in 0..1 through its
// callback; a report of 1 or more means it has finished, and one below 0 that
// it failed (the screen stops waiting for it and goes on without its progress).
#include <functional>
#include <memory>
#include <string>

#include "framework/core/scene/LoadSceneData.h"

namespace TLib::Loading {

using ProgressCallback = std::function<void(float progress)>;

class LoadingItem {
public:
    virtual ~LoadingItem() = default;
    virtual void run(ProgressCallback callback);
};

// Runs an action, then reports 1.
class LoadingItemAction : public LoadingItem {
public:
    explicit LoadingItemAction(std::function<void()> runCallback);
    void run(ProgressCallback callback) override;

private:
    std::function<void()> m_runCallback;
};

// Reports the function's result once (a result in 0..1, short of 1, holds the screen on this step).
class LoadingItemFunc : public LoadingItem {
public:
    explicit LoadingItemFunc(std::function<float()> runCallback);
    void run(ProgressCallback callback) override;

private:
    std::function<float()> m_runCallback;
};

// The base of the scene-loading steps; games load the scene and report.
class LoadingItemLoadScene : public LoadingItem {
public:
    LoadingItemLoadScene(std::string sceneName, std::shared_ptr<LoadSceneData> loadSceneData)
        : m_sceneName(std::move(sceneName)), m_loadSceneData(std::move(loadSceneData)) {}

protected:
    const std::string& sceneName() const { return m_sceneName; }
    const std::shared_ptr<LoadSceneData>& loadSceneData() const { return m_loadSceneData; }

private:
    std::string m_sceneName;
    std::shared_ptr<LoadSceneData> m_loadSceneData;
};

}  // namespace TLib::Loading
