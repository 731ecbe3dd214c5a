#pragma once
// Base of every behaviour. The hooks follow the lifecycle of the entity:
// awake once (inside addComponent when the entity is active in the hierarchy,
// otherwise inside its first activation), onEnable/onDisable on every change
// of active-in-hierarchy, start once before the first update or fixed step,
// onDestroy at the removal that follows destroy().
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Entity;
class Transform;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Entity* entity() const { return m_entity; }
    Transform* transform() const;
    const std::string& name() const;

    // The behaviour's own switch; the entity's active flag is separate.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;
    bool isAwake() const { return m_awoken; }
    bool isStarted() const { return m_started; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Routines die with the component and when its entity is deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Copying, for engine::instantiate(const Entity&) (engine/scene/Clone.h): a
    // type opts in through engine::Cloneable; null means it cannot be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Runs on the copy once the whole tree is copied: re-point handles that
    // lead into the original tree at their counterparts (CloneMap::remap).
    virtual void remapRefs(const CloneMap& /*map*/) {}

protected:
    // A copy is an object of its own: same enabled switch, on no entity, not awake, not started.
    Component(const Component& other) : Object(), m_enabled(other.m_enabled) {}

private:
    friend class CloneBuilder;
    // Puts a copy made by clone() on its entity (defined in engine/Clone.cpp).
    static void attachCopy(Entity& entity, std::unique_ptr<Component> copy);

    friend class Entity;
    friend class World;
    friend class Routines;
    friend class Application;
    void activate();  // awake if needed, then onEnable when it applies
    void deactivate();  // onDisable when it applies, routines stop
    inline void ensureStarted();

    Entity* m_entity = nullptr;
    size_t m_slot = static_cast<size_t>(-1);  // index in the world's update list
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // onEnable ran without its onDisable
    int m_liveRoutines = 0;
};

}  // namespace engine

#include "engine/core/Entity.h"

