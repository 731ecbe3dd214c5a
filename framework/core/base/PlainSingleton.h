#pragma once
// A singleton plain object, one per deriving class T, made with T's default
// constructor on first access and kept for the rest of the run. Main thread only.
#include <memory>

namespace TLib {

template <class T>
class PlainSingleton {
public:
    static T* instance() {
        if (!m_instance) m_instance = std::make_unique<T>();
        return m_instance.get();
    }
    // Drops the instance so the next access makes a fresh one. For tests that
    // need a manager in a known state; the game never calls it.
    static void resetInstance() { m_instance.reset(); }

protected:
    PlainSingleton() = default;
    virtual ~PlainSingleton() = default;

private:
    static inline std::unique_ptr<T> m_instance;
};

}  // namespace TLib
