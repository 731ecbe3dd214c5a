#pragma once
// A loading screen: shows itself, runs its steps one after another,
// reports progress, hides itself when allowed, calls back and removes
// itself. A screen that may not hide stays until it is forced done.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ui/LoadingContainer.h"
#include "framework/ui/UILoadingCreateData.h"
#include "framework/ui/UIPanel.h"

namespace TLib::Loading {

class UILoading : public UIPanel {
public:
    using UIPanel::Dispose;

    virtual void start(const std::string& name, const std::shared_ptr<UILoadingCreateData>& createData);
    // Ignored once the screen's own hide has begun. immediate: done and
    // disposed at once; otherwise every routine stops and the screen hides first.
    void forceDone(bool immediate);

    const std::string& loadingName() const { return m_name; }
    float progress() const { return m_progress; }
    bool isDisposed() const { return m_disposed; }

protected:
    virtual void setProgress(float /*progress*/) {}
    // Each waits one frame in the base.
    virtual engine::Routine coShow();
    virtual engine::Routine coHide();
    void Dispose(bool disposing) override;

    std::string m_name;
    float m_progress = 0.f;
    std::function<void(const std::string&)> m_disposeCallback;
    std::function<void()> m_doneCallback;
    std::shared_ptr<LoadingContainer> m_loadingContainer;
    engine::RoutineHandle m_coHide;
    bool m_allowHide = true;

private:
    engine::Routine coMain();
    engine::Routine coStep(int itemIndex);
    engine::Routine coForceDone();
    void finish();

    bool m_disposed = false;
    bool m_stepFinished = false;
    // Each step run (and each forced end) takes a new token, so a report
    // that arrives late for an abandoned step is ignored.
    uint64_t m_stepToken = 0;
};

}  // namespace TLib::Loading
