#pragma once
// An operation that completes on a later frame (resource loads, scene loads,
// web requests). Completion handlers run in subscription order.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Handler = std::function<void(AsyncOperation&)>;
    virtual ~AsyncOperation() = default;

    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.f : m_progress; }

    // Runs at completion; a handler added after completion runs at once.
    void onCompleted(Handler h) {
        if (m_done) {
            h(*this);
            return;
        }
        m_handlers.push_back(std::move(h));
    }

    // For the producer of the operation.
    void setProgress(float p) { m_progress = p < 1.f ? p : 0.999f; }
    void complete() {
        if (m_done) return;
        m_done = true;
        auto handlers = std::move(m_handlers);
        m_handlers.clear();
        for (auto& h : handlers) h(*this);
    }

private:
    bool m_done = false;
    float m_progress = 0.f;
    std::vector<Handler> m_handlers;
};

}  // namespace engine
