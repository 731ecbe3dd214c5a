#pragma once
// A multicast callback list. Handlers run in subscription order; a handler may
// subscribe or unsubscribe others while the event is being invoked.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id subscribe(Handler h) {
        Id id = ++m_nextId;
        m_handlers.push_back({id, std::make_shared<Handler>(std::move(h))});
        return id;
    }
    Id operator+=(Handler h) { return subscribe(std::move(h)); }
    void unsubscribe(Id id) {
        std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { m_handlers.clear(); }
    bool empty() const { return m_handlers.empty(); }
    size_t size() const { return m_handlers.size(); }

    void invoke(Args... args) const {
        // A snapshot, so that changes made by a handler apply from the next invocation.
        auto snapshot = m_handlers;
        for (auto& e : snapshot) (*e.fn)(args...);
    }
    void operator()(Args... args) const { invoke(args...); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> fn;
    };
    std::vector<Entry> m_handlers;
    Id m_nextId = 0;
};

}  // namespace engine
