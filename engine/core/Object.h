#pragma once
// Base of entities and components, and Ref<T>: a weak handle that reads null
// once its target is removed, so that nothing holding one can dangle.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* target = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : m_life(std::make_shared<detail::Life>(detail::Life{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_life->target = nullptr; }

    // Marked by destroy(): the object stops receiving calls at once and is
    // removed at the end of the frame.
    bool isDestroyed() const { return m_destroyed; }

    const std::shared_ptr<detail::Life>& life() const { return m_life; }

protected:
    friend class World;
    bool m_destroyed = false;

private:
    std::shared_ptr<detail::Life> m_life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) m_life = static_cast<const Object*>(target)->life();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_life(other.m_life) {}

    T* get() const {
        if (!m_life || !m_life->target) return nullptr;
        return static_cast<T*>(m_life->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { m_life.reset(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> m_life;
};

// A Ref to a base class turned into a Ref of a derived class when the target is one.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
