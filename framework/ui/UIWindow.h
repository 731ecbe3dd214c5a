#pragma once
// The base of every window the UI manager opens. A window closes itself
// only through the manager's close entry, which pops its name, disposes it
// (or hides it while its name still stands), reactivates the window below
// and then runs the window's close callbacks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIWindowCreateData.h"
#include "framework/ui/UIWindowEvent.h"

namespace TLib {

class UIWindow : public UIEvent::UIWindowEvent {
public:
    using CloseCallback = UIWindowCloseCallback;
    using UIWindowEvent::Dispose;

    void awake() override;

    virtual void initialize(const std::shared_ptr<UIWindowCreateData>& createData);
    virtual void refresh() {}
    // Shows or hides the window (the manager calls it as the navigation
    // changes). A pending delayed close is brought forward: it runs with its
    // own callback on the next frame, through onClose(callback, 0), outside
    // the manager's push or pop.
    virtual void setActive(bool active);
    // A delay waits that much game time; on an inactive window, which runs no
    // routine, a delayed close is refused and nothing is left pending.
    virtual void onClose(Action closeCallback, float delay);
    virtual void onClose() { onClose(Action{}, 0.f); }
    virtual void onClose(float delay) { onClose(Action{}, delay); }
    virtual void back() {}

    void onCloseImmediate(Action closeCallback);
    void onCloseImmediate() { onCloseImmediate(Action{}); }

    engine::ui::CanvasGroup* canvasGroup() const { return m_canvasGroup.get(); }
    // A delayed close waits (or has been brought forward and waits for its frame).
    bool isClosePending() const { return m_closePending; }

protected:
    void Dispose(bool disposing) override;

    CloseCallback m_closeLastCallback;
    std::vector<Action> m_closeCallback;  // run in the order added
    Action m_disposeCallback;
    engine::RoutineHandle m_coDelayClose;
    bool m_isAlwaysActive = false;
    bool m_isAlwaysOnMemory = false;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

private:
    engine::Routine coDelayClose(float delay);
    void cancelPendingClose();

    bool m_closePending = false;
    bool m_closeDeferred = false;  // brought forward to the next frame
    uint64_t m_closeToken = 0;  // tells a stale deferred close from the current one
    Action m_pendingCloseCallback;
};

}  // namespace TLib
