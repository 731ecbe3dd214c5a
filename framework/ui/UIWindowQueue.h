#pragma once
// Window requests opened one after another: the next request opens once the
// window of the one before has gone. Subclasses open windows and tell whether
// a request's window is still open.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIWindowCreateData.h"

namespace TLib {

class UIWindowQueue {
public:
    struct QueueData {
        int resourceId = 0;
        std::shared_ptr<UIWindowCreateData> createData;
    };

    UIWindowQueue() = default;
    virtual ~UIWindowQueue();
    UIWindowQueue(const UIWindowQueue&) = delete;
    UIWindowQueue& operator=(const UIWindowQueue&) = delete;

    virtual void Dispose() { Dispose(true); }

    // Starts polling on the component (an earlier poll is stopped first).
    void initialize(engine::Component* owner);
    void enqueue(int resourceId, std::shared_ptr<UIWindowCreateData> createData);
    void clear() { m_queues.clear(); }
    size_t count() const { return m_queues.size(); }

protected:
    virtual void openWindow(const QueueData& data) = 0;
    virtual bool existWindow(int resourceId) = 0;
    virtual void Dispose(bool disposing);

    // One poll: drops the head once its window has gone and opens the next.
    void update();

private:
    engine::Routine coUpdate();
    void stopPolling();

    std::deque<QueueData> m_queues;
    engine::RoutineHandle m_coUpdate;
    engine::Ref<engine::Component> m_owner;
};

}  // namespace TLib
