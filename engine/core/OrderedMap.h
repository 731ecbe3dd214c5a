#pragma once
// A map that iterates in insertion order: for every map whose order is seen
// (saved, handed out, shown). Assigning to a key already there keeps its
// place; erasing closes the gap. Look-ups are linear, which suits the small
// maps it is for.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void insert_or_assign(K key, V value) {
        if (V* existing = find(key)) *existing = std::move(value);
        else m_entries.emplace_back(std::move(key), std::move(value));
    }
    // The value under key, default-made at the end when there is none.
    V& operator[](const K& key) {
        if (V* existing = find(key)) return *existing;
        return m_entries.emplace_back(key, V{}).second;
    }

    V* find(const K& key) {
        for (auto& e : m_entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != nullptr; }

    // Whether there was an entry to erase.
    bool erase(const K& key) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const value_type& e) { return e.first == key; });
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    void clear() { m_entries.clear(); }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // The entries in order, for reading by position.
    const std::vector<value_type>& entries() const { return m_entries; }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> m_entries;
};

}  // namespace engine
