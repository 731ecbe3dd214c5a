/*
 * Runs one cut scene from start to end around its timeline. awake() binds the signals,
 * initialize() takes over the callbacks and restarts the timeline, and the onDone signal leads
 * through the done callback to Dispose, which tells the manager.
 */
#include "game/flow/cutscene/CutScene.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

void CutScene::awake() {
    TLib::DisposableBehaviour::awake();
    TLib::Console::assertion(static_cast<bool>(m_playableDirector), "m_playableDirector is null");
    if (engine::Timeline* t = m_playableDirector.get()) {
        t->setPlayOnAwake(false);
        if (!m_signalsBound) {
            m_signalsBound = true;
            bindSignals(*t);
        }
    }
}

void CutScene::bindSignals(engine::Timeline& timeline) {
    // The signals hold a Ref, not the bare pointer: one that fires after the cut scene is gone
    // finds null and does nothing.
    engine::Ref<CutScene> self(this);
    timeline.bindSignal("onSkippable", [self] {
        if (CutScene* c = self.get()) c->onSkippable();
    });
    timeline.bindSignal("onDone", [self] {
        if (CutScene* c = self.get()) c->onDone();
    });
}

void CutScene::initialize(std::shared_ptr<CutSceneCreateData> createData) {
    m_managedDisposeCallback = createData ? createData->managedDisposeCallback : nullptr;
    m_initializeCallback = createData ? createData->initializeCallback : nullptr;
    // Null create data also clears the callbacks left from an earlier play.
    m_doneCallback = createData ? createData->doneCallback : nullptr;
    m_skippable = false;
    if (engine::Entity* ui = m_objUI.get()) ui->setActive(true);
    if (m_initializeCallback) m_initializeCallback();
    if (engine::Timeline* t = m_playableDirector.get()) {
        // Each play starts from the beginning.
        t->stop();
        t->play();
    }
}

void CutScene::onSkip() {
    engine::Timeline* t = m_playableDirector.get();
    if (!m_skippable || !t) return;
    // Only forwards: with a skip time of 12, a skip at 3 jumps to 12 and one at 15 changes
    // nothing.
    if (t->time() < m_skipTime) t->setTime(m_skipTime);
}

void CutScene::onDone() {
    if (engine::Entity* ui = m_objUI.get()) ui->setActive(false);
    if (m_doneCallback) m_doneCallback();
    Dispose(true);
}

void CutScene::Dispose(bool disposing) {
    if (disposing) {
        // Taken first: the manager's handler may queue this cut scene again.
        auto managed = std::move(m_managedDisposeCallback);
        // A moved-from std::function has unspecified content, so it is emptied by hand; a second
        // Dispose then reports nothing.
        m_managedDisposeCallback = nullptr;
        if (managed) managed();
    }
    TLib::DisposableBehaviour::Dispose(disposing);
}
