#pragma once
// A queue of clones of a component already in the scene: the source object
// itself is the first one handed out, clones are made beside it (under the
// same parent, at its local placement) and more are made two at a time when
// the queue runs dry. The objects are the scene's; the pool only holds handles.
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/console/Console.h"

namespace TLib {

template <class T>
requires std::is_base_of_v<engine::Component, T>
class InstantiatePool {
public:
    // Takes t's local placement, switches its object off, queues it as the
    // first free object and makes poolCount clones.
    void initialize(T* t, int poolCount) {
        Console::assertion(t != nullptr, "t is null");
        Console::assertion(poolCount > 0, "Invalid count {0}", poolCount);
        if (!t) return;
        m_original = t;
        m_originalName = t->entity()->name();
        // Clones find their T by its place among the source object's Ts.
        auto all = t->entity()->template getComponents<T>();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == t) m_componentIndex = i;
        engine::Transform* place = t->transform();
        m_originalLocalPosition = place->localPosition();
        m_originalLocalScale = place->localScale();
        m_originalLocalRot = place->localEulerAngles();
        t->entity()->setActive(false);
        m_queues.emplace_back(t);
        for (int n = 0; n < poolCount; ++n) instantiate();
    }

    // The next free object, switched on; null when it no longer exists.
    T* pop() {
        if (m_queues.empty()) {
            for (int n = 0; n < m_reinstantiateCount; ++n) instantiate();
            Console::warning("reinstantiate {0}, total count {1}", m_originalName, m_instatiatedCount);
        }
        if (m_queues.empty()) {
            Console::error("failed pop {0}", m_originalName);
            return nullptr;
        }
        T* t = m_queues.front().get();
        m_queues.pop_front();
        if (!t) {
            Console::error("failed pop {0}", m_originalName);
            return nullptr;
        }
        t->entity()->setActive(true);
        return t;
    }

    // Switches t's object off, puts it back at the source's local placement
    // and queues it (an object pushed twice is queued twice).
    void push(T* t) {
        Console::assertion(t != nullptr, "t is null");
        if (!t) return;
        t->entity()->setActive(false);
        place(*t->transform());
        m_queues.emplace_back(t);
    }

    int instantiatedCount() const { return m_instatiatedCount; }
    int freeCount() const { return static_cast<int>(m_queues.size()); }

private:
    void place(engine::Transform& transform) const {
        transform.setLocalPosition(m_originalLocalPosition);
        transform.setLocalScale(m_originalLocalScale);
        transform.setLocalEulerAngles(m_originalLocalRot);
    }

    void instantiate() {
        T* original = m_original.get();
        if (!original) {
            Console::error("failed instantiate {0}, the source object is gone", m_originalName);
            return;
        }
        engine::Entity* source = original->entity();
        // Inactive, since the source object is.
        engine::Entity* clone = engine::instantiate(*source, source->parent());
        auto all = clone->template getComponents<T>();
        if (m_componentIndex >= all.size()) {
            // The component could not be copied: a clone without it would never be handed out right.
            Console::error("failed instantiate {0}, its component cannot be cloned", m_originalName);
            engine::destroy(clone);
            return;
        }
        place(*clone->transform());
        m_queues.emplace_back(all[m_componentIndex]);
        ++m_instatiatedCount;
    }

    std::deque<engine::Ref<T>> m_queues;  // free objects, the first is handed out next
    engine::Ref<T> m_original;
    std::string m_originalName;
    size_t m_componentIndex = 0;
    int m_reinstantiateCount = 2;
    int m_instatiatedCount = 0;
    engine::Vector3 m_originalLocalPosition{};
    engine::Vector3 m_originalLocalScale{1, 1, 1};
    engine::Vector3 m_originalLocalRot{};
};

}  // namespace TLib
