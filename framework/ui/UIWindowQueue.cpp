/*
 * Polling drives the queue: the front request is the one already handed to openWindow, and it
 * stays in the deque until a poll finds its window gone. A request added to an empty queue opens
 * at once, while later ones wait for the routine that initialize starts on the owner.
 */
#include "framework/ui/UIWindowQueue.h"

namespace TLib {

UIWindowQueue::~UIWindowQueue() { stopPolling(); }

void UIWindowQueue::initialize(engine::Component* owner) {
    stopPolling();
    m_owner = owner;
    if (owner) m_coUpdate = owner->startRoutine(coUpdate());
}

void UIWindowQueue::enqueue(int resourceId, std::shared_ptr<UIWindowCreateData> createData) {
    m_queues.push_back({resourceId, std::move(createData)});
    // A size of 1 means nothing was ahead of this request; with more, update opens it when its
    // turn comes.
    if (m_queues.size() == 1) openWindow(m_queues.front());
}

void UIWindowQueue::Dispose(bool disposing) {
    if (!disposing) return;
    clear();
    stopPolling();
}

// With A and B queued, the first poll after A's window has gone pops A and opens B.
void UIWindowQueue::update() {
    if (m_queues.empty() || existWindow(m_queues.front().resourceId)) return;
    m_queues.pop_front();
    if (!m_queues.empty()) openWindow(m_queues.front());
}

engine::Routine UIWindowQueue::coUpdate() {
    for (;;) {
        update();
        co_await engine::waitSeconds(0.1);
    }
}

void UIWindowQueue::stopPolling() {
    // The routine lives on the owner; it must not outlive this queue.
    if (auto* owner = m_owner.get()) owner->stopRoutine(m_coUpdate);
    m_coUpdate.reset();
}

}  // namespace TLib
