#pragma once
// Runs a message at once or queues it; the queue releases one message per
// frame, oldest first, and each released message acts after its own delay in
// its own phase. A component singleton over the deriving manager:
//   class GameMsgManager : public TLib::FrameMsgManager<GameMsgManager> ...
// addMsg may be called from any thread; every action runs on the main thread.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "engine/Application.h"
#include "engine/core/Routine.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/msg/Msg.h"

namespace TLib {

template <class T>
class FrameMsgManager : public ComponentSingleton<T> {
public:
    size_t msgCount() const {
        std::lock_guard lock(lockThis);
        return m_msgs.size();
    }

    virtual void Dispose() { Dispose(true); }

    // Starts the processing (one release per frame) on the manager's component.
    virtual void initialize(int oneTimeProcessCount) {
        m_oneTimeProcessCount = oneTimeProcessCount;
        this->startRoutine(coProcess());
    }

    virtual void addMsg(std::shared_ptr<Msg> msg) {
        Console::assertion(msg != nullptr);
        if (!msg) return;
        if (msg->updateType == eMsgUpdateType::None && msg->delay <= 0.f) {
            if (engine::Application::isMainThread()) {
                msg->action();
            } else {
                // Messages touch the game's objects: act on the main thread, first thing next frame.
                engine::Application::postToMainThread([msg] { msg->action(); });
            }
            return;
        }
        std::lock_guard lock(lockThis);
        m_msgs.push_back(std::move(msg));
    }

protected:
    // Stops the processing and every message still waiting, and empties the queue.
    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        this->stopAllRoutines();
        std::lock_guard lock(lockThis);
        m_msgs.clear();
    }

    std::list<std::shared_ptr<Msg>> m_msgs;  // oldest first
    mutable std::mutex lockThis;
    int m_oneTimeProcessCount = 0;  // kept for the settings; one release per frame regardless

private:
    engine::Routine coProcess() {
        for (;;) {
            try {
                std::shared_ptr<Msg> next;
                {
                    std::lock_guard lock(lockThis);
                    if (!m_msgs.empty()) {
                        next = std::move(m_msgs.front());
                        m_msgs.pop_front();
                    }
                }
                // Started outside the lock: an action may post further messages.
                if (next) this->startRoutine(coMsg(std::move(next)));
            } catch (...) {
                Console::exception(std::current_exception());
            }
            co_await engine::nextFrame();
        }
    }

    static engine::Routine coMsg(std::shared_ptr<Msg> msg) {
        if (msg->delay > 0.f) {
            if (msg->isScaledTime) co_await engine::waitSeconds(msg->delay);
            else co_await engine::waitRealSeconds(msg->delay);
        }
        switch (msg->updateType) {
            case eMsgUpdateType::LateUpdate: co_await engine::endOfFrame(); break;
            case eMsgUpdateType::FixedUpdate: co_await engine::nextFixedStep(); break;
            default: break;
        }
        msg->action();
    }
};

}  // namespace TLib
