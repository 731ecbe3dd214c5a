#pragma once
// A singleton engine component, one per deriving class T:
//   class GameSceneManager : public TLib::SceneManager<GameSceneManager> ...
// instance() finds a T among the loaded scenes' active objects or creates an
// object named after T with a T on it; the instance's object is kept across
// scene loads. A T that wakes while no instance is held becomes the instance.
//
// Deriving classes that override awake(), onDestroy() or onApplicationQuit()
// call the base first.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/core/base/TypeName.h"

namespace TLib {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* instance() {
        if (T* held = m_instance.get()) return held;
        std::lock_guard lock(m_SyncRoot);
        m_instance = engine::findObjectOfType<T>();
        if (!m_instance) {
            const std::string name = typeName<T>();
            if (engine::World::instance().activeScene()) {
                engine::Entity* e = engine::Entity::create(name);
                // Adding the component wakes it, and its wake handler adopts it.
                T* created = e ? e->addComponent<T>() : nullptr;
                m_instance = created;
            }
            if (!m_instance) engine::Log::error("ComponentSingleton: Problem during the creation of " + name);
        }
        return m_instance.get();
    }

    // Whether an instance is held; creates nothing.
    static bool isInstantiated() { return static_cast<bool>(m_instance); }

protected:
    void awake() override {
        // A duplicate is neither adopted nor destroyed.
        if (m_instance) return;
        m_instance = static_cast<T*>(this);
        engine::dontDestroyOnLoad(entity());
    }

    void onDestroy() override {
        // Only the held instance lets go: a duplicate going with its scene must
        // not orphan the live one.
        if (m_instance.get() == static_cast<T*>(this)) m_instance.reset();
    }

    void onApplicationQuit() override { m_instance.reset(); }

private:
    static inline std::recursive_mutex m_SyncRoot;  // a creation may wake code that asks again
    static inline engine::Ref<T> m_instance;
};

}  // namespace TLib
