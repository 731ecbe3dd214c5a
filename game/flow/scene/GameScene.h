#pragma once
// The base of every game scene's root. Its start registers the root as the
// current scene, restores normal game speed and reports the load done; its
// end clears what belongs to one scene's interface (counting texts, badges,
// pooled objects, windows), except in the start-up scene.
#include "framework/core/scene/Scene.h"

class GameScene : public TLib::Scene {
public:
    using TLib::Scene::Dispose;

protected:
    // Every scene root's own initialize() calls this first.
    void initialize() override;
    void Dispose(bool disposing) override;
};
