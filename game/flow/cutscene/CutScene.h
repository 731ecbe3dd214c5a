#pragma once
// A cut scene: an object of the play scene with a timeline. The manager
// activates it, initialize() starts the timeline, and the timeline calls
// back through its signals: onSkippable, onDone (and the game's kinds add
// theirs). A skip jumps forwards to the skip time once skipping is allowed;
// the end signal, not the skip, ends the cut scene.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/world/Timeline.h"
#include "framework/core/base/DisposableBehaviour.h"

class CutSceneCreateData {
public:
    virtual ~CutSceneCreateData() = default;
    std::function<void()> managedDisposeCallback;  // the manager's, set when queued
    std::function<void()> initializeCallback;
    std::function<void()> doneCallback;
};

class CutScene : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;

    void awake() override;
    virtual void initialize(std::shared_ptr<CutSceneCreateData> createData);
    virtual void onSkip();
    void onSkippable() { m_skippable = true; }
    virtual void onDone();

    bool isSkippable() const { return m_skippable; }
    engine::Timeline* playableDirector() const { return m_playableDirector.get(); }

    // Set in the template.
    engine::Ref<engine::Timeline> m_playableDirector;
    engine::Ref<engine::Entity> m_objUI;
    double m_skipTime = 0;

protected:
    void Dispose(bool disposing) override;
    // Binds the timeline's signals to this cut scene; kinds add their own.
    virtual void bindSignals(engine::Timeline& timeline);

    bool m_skippable = false;
    std::function<void()> m_managedDisposeCallback, m_initializeCallback, m_doneCallback;

private:
    bool m_signalsBound = false;
};
