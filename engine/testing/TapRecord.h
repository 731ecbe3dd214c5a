/*
 * Listens to a tap and copies each announced value into a vector, which tests read like a
 * container.
 */
#pragma once
// Keeps what a tap announced while the record lives, oldest first.
#include <cstddef>
#include <vector>

#include "engine/core/Tap.h"

namespace engine::testing {

template <class T>
class TapRecord {
public:
    // The listener captures this object's address, so a record can be neither copied nor moved.
    explicit TapRecord(Tap<T>& tap) : m_listener(tap.listen([this](const T& v) { m_values.push_back(v); })) {}
    TapRecord(const TapRecord&) = delete;
    TapRecord& operator=(const TapRecord&) = delete;

    const std::vector<T>& values() const { return m_values; }
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    // Needs at least one value, as operator[] needs an index below size().
    const T& back() const { return m_values.back(); }
    const T& operator[](size_t i) const { return m_values[i]; }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }
    void clear() { m_values.clear(); }

    template <class Pred>
    size_t countIf(Pred pred) const {
        size_t n = 0;
        for (const T& v : m_values) n += pred(v) ? 1 : 0;
        return n;
    }

private:
    // Declared before the listener, so it exists before the first value can arrive and is
    // destroyed after the listener.
    std::vector<T> m_values;
    typename Tap<T>::Listener m_listener;
};

}  // namespace engine::testing
