#pragma once
// The loaded scenes, the persistent root, the update list of components and
// the queue of deferred destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<std::unique_ptr<Entity>>& roots() const { return m_roots; }
    Entity* createRoot(std::string name);
    Entity* addRoot(std::unique_ptr<Entity> e);
    std::unique_ptr<Entity> removeRoot(Entity* e);
    int rootIndex(const Entity* e) const;
    void setRootIndex(Entity* e, int index);

private:
    friend class World;
    friend class Entity;
    std::string m_name;
    bool m_loaded = false;
    std::vector<std::unique_ptr<Entity>> m_roots;
};

class World {
public:
    static World& instance();

    Scene* activeScene() const { return m_active.get(); }
    Scene& persistentScene() { return *m_persistent; }
    // Unloads the active scene (everything but the persistent root), then makes
    // `scene` the active one.
    void replaceActiveScene(std::unique_ptr<Scene> scene);
    void unloadActiveScene();

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    // The update list; entries are null where a component was removed, until compaction.
    std::vector<Component*>& components() { return m_components; }
    void compact();

    void queueDestroy(Entity* e);
    void queueDestroy(Component* c);
    void flushDestroyed();
    void destroyNow(Entity* e);
    void destroyNow(Component* c);

    // Removes everything, the persistent root included (start of a test, shutdown).
    void reset();

    Entity* findWithTag(const std::string& tag) const;
    std::vector<Entity*> findAllWithTag(const std::string& tag) const;
    Entity* findByName(const std::string& name) const;
    // "Root/Child/Leaf" from a root of a loaded scene (active roots first match).
    Entity* findByPath(const std::string& path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachEntity(
            [&](Entity& e) {
                if (!found) found = e.getComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachEntity(
            [&](Entity& e) {
                for (auto* t : e.getComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    // Where an entity comes in forEachEntity's walk: its scene (0 active, 1
    // persistent), its root's index, then each sibling index down to it. A key
    // that is a prefix of another comes first. False outside both scenes.
    bool walkPosition(const Entity& e, std::vector<uint32_t>& key) const;
    // Puts components in the order the walk meets them (an entity's in its
    // component order, before its children's) and drops those on entities
    // outside the active and persistent scenes. For lists kept by a type
    // instead of walking the world for them.
    template <class T>
    void sortInWalkOrder(std::vector<T*>& list) const {
        std::vector<Component*> base(list.begin(), list.end());
        sortComponentsInWalkOrder(base);
        list.clear();
        for (Component* c : base) list.push_back(static_cast<T*>(c));
    }
    // Walks the active scene, then the persistent root; fn returns false to stop.
    void forEachEntity(const std::function<bool(Entity&)>& fn, bool includeInactive = false) const;
    size_t entityCount() const;

private:
    World();
    void sortComponentsInWalkOrder(std::vector<Component*>& list) const;
    void markDestroyed(Entity& e);
    static void teardown(Entity* e);
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::vector<Component*> m_components;
    size_t m_holes = 0;
    std::vector<Ref<Entity>> m_destroyEntities;
    std::vector<Ref<Component>> m_destroyComponents;
};

inline Scene* activeScene() { return World::instance().activeScene(); }
inline Entity* findWithTag(const std::string& tag) { return World::instance().findWithTag(tag); }
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return World::instance().findObjectOfType<T>(includeInactive);
}

}  // namespace engine
