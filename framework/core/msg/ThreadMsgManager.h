#pragma once
// A queue of messages drained by its owner, a fixed number per update() call.
// No thread and no lock of its own: the owner calls it from one thread.
#include <cstddef>
#include <list>
#include <memory>

#include "framework/core/console/Console.h"
#include "framework/core/msg/Msg.h"
#include "framework/core/base/PlainSingleton.h"

namespace TLib {

template <class T>
class ThreadMsgManager : public PlainSingleton<T> {
public:
    virtual void Dispose() { Dispose(true); }
    virtual void initialize(int oneTimeProcessCount) { m_oneTimeProcessCount = oneTimeProcessCount; }

    // Delay and phase are not looked at.
    virtual void addMsg(std::shared_ptr<Msg> msg) {
        Console::assertion(msg != nullptr);
        if (!msg) return;
        m_msgs.push_back(std::move(msg));
    }

    void update() {
        if (m_msgs.empty()) return;
        try {
            int taken = 0;
            while (taken < m_oneTimeProcessCount && !m_msgs.empty()) {
                // Removed only after it acted: a failing message comes first on the next call.
                m_msgs.front()->action();
                m_msgs.pop_front();
                ++taken;
            }
            const size_t left = m_msgs.size();
            if (static_cast<long long>(left) >= 3LL * m_oneTimeProcessCount)
                Console::warning("Over thread msg count {0}, oneTimeProcessCount {1}", left, m_oneTimeProcessCount);
        } catch (...) {
            Console::exception(std::current_exception());
        }
    }

protected:
    virtual void Dispose(bool disposing) {
        if (disposing) m_msgs.clear();
    }

    std::list<std::shared_ptr<Msg>> m_msgs;
    int m_oneTimeProcessCount = 0;
};

}  // namespace TLib
