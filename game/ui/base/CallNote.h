#pragma once
// What a window that is still a stand-in was last asked to do, newest last,
// bounded so that a window left open does not grow.
#include <string>
#include <vector>

class CallNote {
public:
    static constexpr size_t kKept = 16;
    void note(std::string call) {
        if (m_calls.size() == kKept) m_calls.erase(m_calls.begin());
        m_calls.push_back(std::move(call));
    }
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
};
