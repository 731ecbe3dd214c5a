#pragma once
// Copies of live entities: engine::instantiate(original, parent) makes a new
// tree with the same names, tags, layers, active flags, transforms and a copy
// of every component, then attaches it (it wakes on attachment).
//
// A component type opts in by deriving through Cloneable, which copies it
// with its copy constructor:
//
//     class Blink : public engine::Cloneable<Blink> { ... };
//     class Gauge : public engine::Cloneable<Gauge, engine::ui::Graphic> { ... };
//
// Handles are copied as they are. A type whose handles may lead into its own
// tree overrides remapRefs and passes them to the map, which re-points those
// that lead into the original tree at the copy's counterparts and keeps
// those that lead elsewhere:
//
//     void remapRefs(const engine::CloneMap& map) override { map.remap(m_icon, m_label); }
//
// A component that cannot be copied is left out of the copy with a warning;
// handles into the original tree that lead to it read null in the copy.
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace engine {

// The original tree's entities, transforms and components, each with its copy.
class CloneMap {
public:
    // Whether the object belongs to the copied tree.
    bool contains(const Object* original) const { return m_copies.count(original) != 0; }
    // The copy of an object of the copied tree; null outside it and for a
    // component that was left out.
    Object* find(const Object* original) const {
        auto it = m_copies.find(original);
        return it == m_copies.end() ? nullptr : it->second;
    }
    template <class T>
    T* counterpart(const T* original) const {
        return dynamic_cast<T*>(find(original));
    }

    template <class T>
    void remap(Ref<T>& ref) const {
        T* target = ref.get();
        if (target && contains(target)) ref = Ref<T>(counterpart<T>(target));
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void remap(T*& pointer) const {
        if (pointer && contains(pointer)) pointer = counterpart<T>(pointer);
    }
    template <class T>
    void remap(std::vector<T>& items) const {
        for (auto& item : items) remap(item);
    }
    template <class A, class B, class... Rest>
    void remap(A& a, B& b, Rest&... rest) const {
        remap(a);
        remap(b, rest...);
    }

    void add(const Object* original, Object* copy) { m_copies[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

// Copy-constructs Derived. A class derived from Derived that does not opt in
// itself would be copied as a Derived, losing its own part: it counts as
// not cloneable instead.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> clone() const override {
        if (typeid(*this) != typeid(Derived)) return nullptr;
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The copy of an entity tree, detached and not woken.
std::unique_ptr<Entity> cloneTree(const Entity& original);

// Copies the tree and attaches the copy under `parent`, keeping the
// original's local placement, or as a root of the active scene at the
// original's world position and rotation. It wakes on attachment.
Entity* instantiate(const Entity& original, Entity* parent = nullptr);

}  // namespace engine
