#pragma once
// A place where code announces what it did, for whoever listens. Production
// code only announces; tests listen for as long as they hold the listener.
// With nobody listening an announcement is one check and keeps nothing.
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class T>
class Tap {
public:
    using Handler = std::function<void(const T&)>;

    // Unsubscribes when it goes; move-only.
    class Listener {
    public:
        Listener() = default;
        Listener(Tap& tap, typename Event<const T&>::Id id) : m_tap(&tap), m_id(id) {}
        Listener(Listener&& other) noexcept : m_tap(std::exchange(other.m_tap, nullptr)), m_id(other.m_id) {}
        Listener& operator=(Listener&& other) noexcept {
            if (this != &other) {
                reset();
                m_tap = std::exchange(other.m_tap, nullptr);
                m_id = other.m_id;
            }
            return *this;
        }
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener() { reset(); }

        void reset() {
            if (m_tap) m_tap->m_event.unsubscribe(m_id);
            m_tap = nullptr;
        }

    private:
        Tap* m_tap = nullptr;
        typename Event<const T&>::Id m_id = 0;
    };

    [[nodiscard]] Listener listen(Handler handler) { return Listener(*this, m_event.subscribe(std::move(handler))); }

    bool listened() const { return !m_event.empty(); }

    void operator()(const T& value) const {
        if (!m_event.empty()) m_event.invoke(value);
    }

private:
    Event<const T&> m_event;
};

}  // namespace engine
