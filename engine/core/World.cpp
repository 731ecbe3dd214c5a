/*
 * Owns the active and persistent scenes and the list of registered components, and takes entities
 * and components apart. Deferred destruction has two stages: queueDestroy flags the target and
 * stops its routines at once, then flushDestroyed runs the callbacks and frees the objects through
 * destroyNow. Callbacks can destroy other objects, so the loops here hold Refs to what they visit
 * next, and these read null once their object is gone. The tag, name and type searches build on
 * forEachEntity, and walkPosition gives a sortable key that matches its order.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

// ---- Scene ------------------------------------------------------------------

Scene::~Scene() {
    // Each root leaves the vector before it is freed, so code run by its destructor sees a list
    // that no longer holds it.
    while (!m_roots.empty()) {
        auto r = std::move(m_roots.back());
        m_roots.pop_back();
        r.reset();
    }
}

Entity* Scene::createRoot(std::string name) { return addRoot(std::make_unique<Entity>(std::move(name))); }

Entity* Scene::addRoot(std::unique_ptr<Entity> e) {
    if (!e) return nullptr;
    Entity* raw = e.get();
    raw->m_parent = nullptr;
    raw->m_scene = this;
    m_roots.push_back(std::move(e));
    // Runs last, once parent, scene and list agree, and passes on whether this scene is loaded
    // yet.
    raw->refreshHierarchy(m_loaded);
    return raw;
}

// Hands ownership to the caller, or returns null and changes nothing when e is not a root of this
// scene.
std::unique_ptr<Entity> Scene::removeRoot(Entity* e) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [e](auto& p) { return p.get() == e; });
    if (it == m_roots.end()) return nullptr;
    auto own = std::move(*it);
    m_roots.erase(it);
    own->m_scene = nullptr;
    return own;
}

int Scene::rootIndex(const Entity* e) const {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (m_roots[i].get() == e) return static_cast<int>(i);
    return -1;
}

void Scene::setRootIndex(Entity* e, int index) {
    int cur = rootIndex(e);
    if (cur < 0) return;
    // The target counts positions after the removal: moving A to 2 in A B C D erases it to B C D,
    // then inserts it to give B C A D. Out-of-range values clamp to the ends.
    int target = std::clamp(index, 0, static_cast<int>(m_roots.size()) - 1);
    if (target == cur) return;
    auto own = std::move(m_roots[cur]);
    m_roots.erase(m_roots.begin() + cur);
    m_roots.insert(m_roots.begin() + target, std::move(own));
}

// ---- World ------------------------------------------------------------------

World& World::instance() {
    // Never destroyed: components may still unregister during static destruction.
    static World* w = new World;
    return *w;
}

World::World() : m_active(std::make_unique<Scene>("")), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    m_active->m_loaded = true;
    m_persistent->m_loaded = true;
}

void World::registerComponent(Component* c) {
    c->m_slot = m_components.size();
    m_components.push_back(c);
}

void World::unregisterComponent(Component* c) {
    // Leaves a null hole instead of erasing, so other slots stay valid and a loop over the list by
    // index is not shifted. The slot check makes a second unregister harmless, since the slot is
    // then the largest size_t.
    if (c->m_slot < m_components.size() && m_components[c->m_slot] == c) {
        m_components[c->m_slot] = nullptr;
        ++m_holes;
    }
    c->m_slot = static_cast<size_t>(-1);
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B with B's slot going from
// 2 to 1. Entries move, so this must not run in the middle of a loop over the list.
void World::compact() {
    if (m_holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < m_components.size(); ++r) {
        Component* c = m_components[r];
        if (!c) continue;
        c->m_slot = w;
        m_components[w++] = c;
    }
    m_components.resize(w);
    m_holes = 0;
}

// Flags the whole subtree up front, so a later queueDestroy on a descendant returns early instead
// of queueing it twice.
void World::markDestroyed(Entity& e) {
    e.m_destroyed = true;
    for (auto& c : e.m_components) {
        c->stopAllRoutines();
        c->m_destroyed = true;
    }
    for (auto& ch : e.m_children) markDestroyed(*ch);
}

void World::queueDestroy(Entity* e) {
    if (e->m_destroyed) return;
    markDestroyed(*e);
    m_destroyEntities.emplace_back(e);
}

void World::queueDestroy(Component* c) {
    if (c->m_destroyed) return;
    c->stopAllRoutines();
    c->m_destroyed = true;
    m_destroyComponents.emplace_back(c);
}

// onDisable and onDestroy, children first.
void World::teardown(Entity* e) {
    Ref<Entity> self(e);
    // A snapshot, because a callback may change the child list during the loop. Children go last
    // to first, each one's subtree before the components here.
    std::vector<Ref<Entity>> kids;
    for (auto& ch : e->children()) kids.emplace_back(ch.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Entity* k = it->get()) teardown(k);
    if (!self) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : e->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        c->deactivate();
        // A component that never woke gets no onDestroy.
        if (c->isAwake()) c->onDestroy();
    }
}

void World::destroyNow(Entity* e) {
    if (!e) return;
    Ref<Entity> self(e);
    markDestroyed(*e);
    teardown(e);
    // The callbacks may already have freed e, so it must not be touched before this check.
    if (!self) return;
    std::unique_ptr<Entity> own = e->detachFromParent();
    own.reset();
}

void World::destroyNow(Component* c) {
    if (!c) return;
    Ref<Component> self(c);
    c->stopAllRoutines();
    c->m_destroyed = true;
    c->deactivate();
    if (self && c->isAwake()) c->onDestroy();
    if (!self) return;
    Entity* owner = c->entity();
    if (!owner) return;
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so the destructor does not run while the list
        // is being erased from.
        auto own = std::move(*it);
        list.erase(it);
        own.reset();
    }
}

void World::flushDestroyed() {
    // Callbacks may destroy more; keep going until the queues are empty.
    while (!m_destroyComponents.empty() || !m_destroyEntities.empty()) {
        // The batch moves to a local because callbacks may queue more while it is walked; those
        // wait for the next pass. Components go before entities.
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) destroyNow(c);
        auto ents = std::move(m_destroyEntities);
        m_destroyEntities.clear();
        for (auto& r : ents)
            if (Entity* e = r.get()) destroyNow(e);
    }
}

void World::unloadActiveScene() {
    if (!m_active) return;
    // destroyNow takes each root out of the scene's list, so the loop needs its own copy. The
    // emptied scene object stays in place, marked as not loaded.
    std::vector<Ref<Entity>> roots;
    for (auto& r : m_active->roots()) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Entity* e = r.get()) destroyNow(e);
    m_active->m_loaded = false;
}

void World::replaceActiveScene(std::unique_ptr<Scene> scene) {
    unloadActiveScene();
    // The old scene is torn down while it is still the active one. The new scene must not be null,
    // and it is marked loaded before its roots are refreshed.
    m_active = std::move(scene);
    m_active->m_loaded = true;
    for (auto& r : m_active->m_roots) r->refreshHierarchy(true);
}

void World::reset() {
    unloadActiveScene();
    std::vector<Ref<Entity>> roots;
    for (auto& r : m_persistent->roots()) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Entity* e = r.get()) destroyNow(e);
    // Comes after the teardown, so anything the callbacks queued is dropped too.
    m_destroyEntities.clear();
    m_destroyComponents.clear();
    Routines::clear();
    m_active = std::make_unique<Scene>("");
    m_active->m_loaded = true;
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    m_persistent->m_loaded = true;
    compact();
}

void World::forEachEntity(const std::function<bool(Entity&)>& fn, bool includeInactive) const {
    bool stop = false;
    auto walk = [&](const Scene* s) {
        if (!s) return;
        // Indexing and rereading the size let fn add roots during the walk. The stop flag is
        // shared by both scenes, so fn is not called again once it has returned false.
        for (size_t i = 0; i < s->m_roots.size() && !stop; ++i) {
            s->m_roots[i]->visit([&](Entity& e) {
                if (stop) return false;
                if (!includeInactive && !e.activeInHierarchy()) return false;
                if (!fn(e)) stop = true;
                return !stop;
            });
        }
    };
    walk(m_active.get());
    if (!stop) walk(m_persistent.get());
}

// Gives the first match in walk order; inactive entities are skipped because includeInactive keeps
// its default.
Entity* World::findWithTag(const std::string& tag) const {
    Entity* found = nullptr;
    forEachEntity([&](Entity& e) {
        if (e.tag() == tag) found = &e;
        return found == nullptr;
    });
    return found;
}

std::vector<Entity*> World::findAllWithTag(const std::string& tag) const {
    std::vector<Entity*> out;
    forEachEntity([&](Entity& e) {
        if (e.tag() == tag) out.push_back(&e);
        return true;
    });
    return out;
}

Entity* World::findByName(const std::string& name) const {
    Entity* found = nullptr;
    forEachEntity([&](Entity& e) {
        if (e.name() == name) found = &e;
        return found == nullptr;
    });
    return found;
}

Entity* World::findByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (const Scene* s : {m_active.get(), m_persistent.get()}) {
        if (!s) continue;
        for (auto& r : s->m_roots) {
            if (r->isDestroyed() || r->name() != first) continue;
            // A root with the right name but without the rest of the path does not end the search.
            // "UI/Menu/Play" looks for "Menu/Play" under each root named "UI", active or not.
            if (Entity* e = r->find(rest)) return e;
        }
    }
    return nullptr;
}

// Collects indices from the entity upwards, then reverses them. Child 2 of child 0 of persistent
// root 3 pushes 2, 0, 3, 1 and ends as {1, 3, 0, 2}. On false the key may be partly filled and
// must not be used.
bool World::walkPosition(const Entity& e, std::vector<uint32_t>& key) const {
    key.clear();
    const Entity* x = &e;
    for (; x->m_parent; x = x->m_parent) {
        int i = x->siblingIndex();
        if (i < 0) return false;
        key.push_back(static_cast<uint32_t>(i));
    }
    const Scene* s = x->m_scene;
    uint32_t sceneIndex = 0;
    if (s && s == m_active.get()) sceneIndex = 0;
    else if (s && s == m_persistent.get()) sceneIndex = 1;
    else return false;
    int r = s->rootIndex(x);
    if (r < 0) return false;
    key.push_back(static_cast<uint32_t>(r));
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return true;
}

void World::sortComponentsInWalkOrder(std::vector<Component*>& list) const {
    struct Keyed {
        std::vector<uint32_t> entity;
        size_t component;
        Component* c;
    };
    // Keys are worked out once per component, not in each comparison, since building one climbs
    // the hierarchy. Null entries and components without an entity are dropped.
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (Component* c : list) {
        Entity* e = c ? c->entity() : nullptr;
        if (!e) continue;
        Keyed k{{}, 0, c};
        if (!walkPosition(*e, k.entity)) continue;
        const auto& comps = e->components();
        while (k.component < comps.size() && comps[k.component].get() != c) ++k.component;
        keyed.push_back(std::move(k));
    }
    // Pre-order: an ancestor's key is a prefix of its descendants', so it sorts first.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.entity != b.entity) return a.entity < b.entity;
        return a.component < b.component;
    });
    list.clear();
    for (auto& k : keyed) list.push_back(k.c);
}

size_t World::entityCount() const {
    size_t n = 0;
    forEachEntity(
        [&](Entity&) {
            ++n;
            return true;
        },
        true);
    return n;
}

}  // namespace engine
