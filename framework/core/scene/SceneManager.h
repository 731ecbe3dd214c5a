#pragma once
// The scene manager base, a component singleton over the deriving manager:
//   class GameSceneManager : public TLib::SceneManager<GameSceneManager> ...
// It references the current scene root (which registers itself through
// setCurrentScene when it initialises), keeps the current and previous scene
// names and the load data for the next scene, and switches scenes
// synchronously or asynchronously. A load asked for while another is under
// way is refused, so the names shift once per load that really happens; the
// refused call answers false, and an asynchronous one also reports
// LoadRefused to its progress callback, so a loading step waiting for its
// progress learns that none will come.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/scene/LoadSceneData.h"
#include "framework/core/scene/Scene.h"

namespace TLib {

template <class T>
class SceneManager : public ComponentSingleton<T> {
public:
    using ProgressCallback = std::function<void(float)>;
    // The progress a refused asynchronous load reports: below 0, never a real progress.
    static constexpr float LoadRefused = -1.f;

    virtual void initialize() {}

    // `currentScene` (set): the new scene's root registers itself here.
    void setCurrentScene(Scene* scene) { m_currentScene = scene; }

    bool isCurrentScene(const std::string& sceneName) const { return m_currentSceneName == sceneName; }

    template <class S>
    S* getCurrentScene() const {
        return dynamic_cast<S*>(m_currentScene.get());
    }
    template <class S>
    S* getCurrentUI() const {
        Scene* scene = m_currentScene.get();
        return scene ? scene->getUI<S>() : nullptr;
    }
    // The root as an S only when `sceneName` is current and the root is an S.
    template <class S>
    S* tryGetCurrentScene(const std::string& sceneName) const {
        return isCurrentScene(sceneName) ? getCurrentScene<S>() : nullptr;
    }

    const std::shared_ptr<LoadSceneData>& loadData() const { return m_loadData; }
    const std::string& prevSceneName() const { return m_prevSceneName; }

    // Whether a load is under way: asked for here and not yet handed to the
    // engine, or handed over and not yet applied.
    bool isLoading() const { return (m_loadRoutine.isRunning() && !m_handedOver) || engine::SceneLoader::isLoading(); }

    // False when refused because another load is under way.
    bool loadScene(const std::string& sceneName, std::shared_ptr<LoadSceneData> loadData) {
        if (refuseWhileLoading(sceneName)) return false;
        Console::assertion(!sceneName.empty(), "sceneName is invalid");
        Console::assertion(static_cast<bool>(m_currentScene), "m_currentScene is null");
        Console::assertion(loadData != nullptr, "loadData is null");
        if (!loadData) loadData = std::make_shared<LoadSceneData>();
        m_loadData = loadData;
        m_handedOver = false;
        m_loadRoutine = this->startRoutine(coLoadScene(sceneName, loadData->isUnloadUnusedAssets));
        return true;
    }

    // False when refused because another load is under way; the callback then
    // hears LoadRefused once, at once.
    bool asyncLoadScene(const std::string& sceneName, ProgressCallback callback,
                        std::shared_ptr<LoadSceneData> loadData) {
        if (refuseWhileLoading(sceneName)) {
            if (callback) callback(LoadRefused);
            return false;
        }
        Console::assertion(!sceneName.empty(), "sceneName is invalid");
        Console::assertion(static_cast<bool>(m_currentScene), "m_currentScene is null");
        Console::assertion(static_cast<bool>(callback), "callback is null");
        m_loadData = std::move(loadData);
        m_handedOver = false;
        m_loadRoutine = this->startRoutine(coAsyncLoadScene(sceneName, std::move(callback)));
        return true;
    }

protected:
    engine::Ref<Scene> m_currentScene;
    std::shared_ptr<LoadSceneData> m_loadData;
    std::string m_prevSceneName;
    std::string m_currentSceneName;

private:
    bool refuseWhileLoading(const std::string& sceneName) {
        if (!isLoading()) return false;
        Console::warning("Scene load of {0} refused: {1} is still loading", sceneName, m_currentSceneName);
        return true;
    }

    // Disposes the current root and shifts the names.
    void setCurrencyScene(const std::string& sceneName) {
        if (Scene* scene = m_currentScene.get()) {
            scene->Dispose();
            m_currentScene.reset();
        }
        m_prevSceneName = m_currentSceneName;
        m_currentSceneName = sceneName;
    }

    // Member routines: `this` stays valid, as the manager outlives its own routines.
    engine::Routine coUnloadUnusedAssets() {
        // The engine releases synchronously; the wait covers a back end that does not.
        engine::Resources::unloadUnused();
        co_return;
    }

    engine::Routine coLoadScene(std::string sceneName, bool unloadUnusedAssets) {
        setCurrencyScene(sceneName);
        // No collector to ask for a full collection: memory is released as owners let go.
        if (unloadUnusedAssets) {
            engine::RoutineHandle release = this->startRoutine(coUnloadUnusedAssets());
            co_await release;
        }
        m_handedOver = true;
        engine::SceneLoader::load(sceneName);
    }

    engine::Routine coAsyncLoadScene(std::string sceneName, ProgressCallback callback) {
        setCurrencyScene(sceneName);
        {
            engine::RoutineHandle release = this->startRoutine(coUnloadUnusedAssets());
            co_await release;
        }
        m_handedOver = true;
        std::shared_ptr<engine::AsyncOperation> op = engine::SceneLoader::loadAsync(sceneName);
        if (!op) co_return;  // the engine logged why
        for (;;) {
            if (op->isDone()) {
                if (callback) callback(1.f);
                co_return;
            }
            if (op->progress() < 1.f && callback) callback(op->progress());
            co_await engine::nextFrame();
        }
    }

    engine::RoutineHandle m_loadRoutine;
    bool m_handedOver = true;
};

}  // namespace TLib
