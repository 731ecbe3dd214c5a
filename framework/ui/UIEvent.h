#pragma once
// A UI event: an animation that runs on an engine object over several frames
// as a small state function, and calls back when it ends. Windows hold their
// events in a table (UIWindowEvent) and step them from their own frame, so
// an event's step is updateEvent(), not the engine's per-frame hook.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "framework/core/state/StateFunction.h"

namespace TLib::UIEvent {

using Action = std::function<void()>;

class UIEvent : public engine::Component {
public:
    bool isRun() const { return m_isRun; }

    virtual void initialize(const Args& args);
    virtual void initState() {}
    virtual void run(engine::Entity* eventObject, Action callback);
    // One step of the running event (its window calls it every frame).
    virtual void updateEvent();

    void end();
    void addStateCase(int type, StateFunctionCase stateFunctionCase);
    void setStateCase(int type, const Args& args = {});

protected:
    bool m_isRun = false;
    Action m_callback;
    StateFunction m_state;
};

}  // namespace TLib::UIEvent
