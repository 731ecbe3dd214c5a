/*
 * Drives one loading screen through a chain of routines: show, then the container's steps in
 * order, then hide and finish. coMain waits frame by frame until the current step's callback
 * reports an end, good or bad. The normal end and a forced one both go through finish() into
 * Dispose(), where m_disposed keeps the teardown from running twice.
 */
#include "framework/ui/UILoading.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib::Loading {

void UILoading::start(const std::string& name, const std::shared_ptr<UILoadingCreateData>& createData) {
    m_name = name;
    if (createData) {
        m_doneCallback = createData->doneCallback;
        m_disposeCallback = createData->disposeCallback;
        m_loadingContainer = createData->container;
        m_allowHide = createData->allowHide;
    }
    if (!m_loadingContainer) m_loadingContainer = std::make_shared<LoadingContainer>();
    startRoutine(coMain());
}

engine::Routine UILoading::coShow() { co_await engine::nextFrame(); }
engine::Routine UILoading::coHide() { co_await engine::nextFrame(); }

engine::Routine UILoading::coMain() {
    engine::RoutineHandle show = startRoutine(coShow());
    co_await show;
    // itemCount() is read again on each turn; with an empty container the loop is skipped and the
    // screen goes straight on.
    for (int i = 0; i < m_loadingContainer->itemCount(); ++i) {
        engine::RoutineHandle step = startRoutine(coStep(i));
        co_await step;
    }
    if (m_allowHide) {
        m_coHide = startRoutine(coHide());
        engine::RoutineHandle hide = m_coHide;
        co_await hide;
        finish();
        co_return;
    }
    for (;;) co_await engine::nextFrame();  // until forced done
}

engine::Routine UILoading::coStep(int itemIndex) {
    const uint64_t token = ++m_stepToken;
    m_stepFinished = false;
    const int count = m_loadingContainer->itemCount();
    auto container = m_loadingContainer;
    container->run(itemIndex, [self = engine::Ref<UILoading>(this), token, itemIndex, count](float progress) {
        UILoading* s = self.get();
        // The screen may have been forced done (and destroyed) before the step reports.
        if (!s || s->m_disposed || s->m_stepToken != token || s->m_stepFinished) return;
        if (progress < 0.f) {
            // The step failed (a scene load that was refused): waiting would hold the screen for ever.
            Console::warning("Loading {0}: step {1} failed", s->m_name, itemIndex);
            s->m_stepFinished = true;
            return;
        }
        // Partial progress is ignored, so m_progress moves only when a step completes: with 4
        // steps, completing index 1 gives 2 / 4 = 0.5.
        if (progress < 1.f) return;
        s->m_stepFinished = true;
        s->m_progress = static_cast<float>(itemIndex + 1) / static_cast<float>(count);
        s->setProgress(s->m_progress);
    });
    while (!m_stepFinished) co_await engine::nextFrame();
}

void UILoading::forceDone(bool immediate) {
    // Only coMain's own hide sets m_coHide, so an immediate call can still cut short a forced
    // hide.
    if (m_disposed || m_coHide.valid()) return;
    ++m_stepToken;
    if (immediate) {
        finish();
        return;
    }
    stopAllRoutines();
    startRoutine(coForceDone());
}

engine::Routine UILoading::coForceDone() {
    engine::RoutineHandle hide = startRoutine(coHide());
    co_await hide;
    finish();
}

void UILoading::finish() {
    if (m_disposed) return;
    // The callback leaves the member before it runs, so a forceDone(true) made inside it cannot
    // call it again.
    if (auto done = std::move(m_doneCallback)) {
        m_doneCallback = nullptr;
        done();
    }
    Dispose();
}

void UILoading::Dispose(bool disposing) {
    if (disposing && !m_disposed) {
        // Set before the dispose callback, so a Dispose made from there skips the teardown.
        m_disposed = true;
        ++m_stepToken;
        stopAllRoutines();
        if (auto cb = m_disposeCallback) cb(m_name);
        engine::destroy(entity());
    }
    UIPanel::Dispose(disposing);
}

}  // namespace TLib::Loading
