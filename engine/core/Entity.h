#pragma once
// An entity: name, tag, active flag, a transform, children in sibling order
// and components. A parent owns its children; a scene owns its roots.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// dynamic_cast, by the exact type when nothing can derive from T: a
// failing dynamic_cast walks the object's bases comparing type names, and
// the frame asks for components and transforms by type thousands of times.
template <class T, class From>
T* castTo(From* p) {
    if constexpr (std::is_final_v<T>) {
        return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
    } else {
        return dynamic_cast<T*>(p);
    }
}
}  // namespace detail

class Entity : public Object {
public:
    // A detached entity: not in any scene, so not active in the hierarchy
    // until it is attached.
    explicit Entity(std::string name = "Entity");
    ~Entity() override;

    // Creates a root entity in the active scene.
    static Entity* create(std::string name);

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    bool compareTag(const std::string& t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void setLayer(int l) { m_layer = l; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    Transform* transform() const { return m_transform.get(); }
    template <class T>
    T* transformAs() const {
        return detail::castTo<T>(m_transform.get());
    }
    // Replaces the transform (interface entities use a RectTransform).
    void setTransform(std::unique_ptr<Transform> t);

    Entity* parent() const { return m_parent; }
    Scene* scene() const;
    Entity* root();
    size_t childCount() const { return m_children.size(); }
    Entity* child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Entity>>& children() const { return m_children; }
    Entity* createChild(std::string name);
    Entity* addChild(std::unique_ptr<Entity> child);
    // nullptr makes it a root of the active scene (or of its own scene when it is a root already).
    void setParent(Entity* parent, bool worldPositionStays = true);
    bool isChildOf(const Entity* ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // "A/B/C" below this entity; "" is this entity.
    Entity* find(const std::string& path);
    std::string path() const;  // names from the root, joined by '/'

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (!c->isDestroyed())
                if (auto* t = detail::castTo<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->isDestroyed())
                if (auto* t = detail::castTo<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T* getOrAddComponent(Args&&... args) {
        if (auto* t = getComponent<T>()) return t;
        return addComponent<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](Entity& e) {
            if (found) return false;
            if (!includeInactive && !e.activeInHierarchy()) return false;
            found = e.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](Entity& e) {
            if (!includeInactive && !e.activeInHierarchy()) return false;
            for (auto* t : e.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Entity* e = this; e; e = e->m_parent)
            if (auto* t = e->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Pre-order walk of this entity and its descendants (skipping destroyed
    // ones); returning false from fn skips that entity's children.
    void visit(const std::function<bool(Entity&)>& fn) const;

private:
    friend class Scene;
    friend class World;
    friend class Component;
    void attachComponent(std::unique_ptr<Component> c);
    void refreshHierarchy(bool parentActive);
    bool parentActiveInHierarchy() const;
    std::unique_ptr<Entity> detachFromParent();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    Entity* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on roots only
    std::unique_ptr<Transform> m_transform;
    std::vector<std::unique_ptr<Entity>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::getComponent() const {
    return m_entity ? m_entity->getComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return m_entity ? m_entity->getComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return m_entity ? m_entity->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return m_entity ? m_entity->getComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::getComponentInParent() const {
    return m_entity ? m_entity->getComponentInParent<T>() : nullptr;
}

// Marks an entity (and its subtree) or a component for removal at the end of the frame.
void destroy(Entity* entity);
void destroy(Component* component);
// Removes at once, with the same callbacks (scene unloads, tests).
void destroyImmediate(Entity* entity);
// Moves a root entity (or the root of this entity) into the persistent root.
void dontDestroyOnLoad(Entity* entity);

}  // namespace engine

namespace engine {
// Both run for every component in every pass of a frame: inline, here where the entity is defined.
bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_entity && m_entity->activeInHierarchy();
}

void Component::ensureStarted() {
    if (m_started) return;
    m_started = true;
    start();
}
}  // namespace engine
