/*
 * Keeps the entity tree and passes the active state down it. Ownership sits in unique_ptr lists,
 * so moving an entity means taking its pointer out with detachFromParent and pushing it into the
 * new owner's list. setActive, addChild and setParent then call refreshHierarchy, which recomputes
 * the in-hierarchy flag and runs component hooks where it changed. Those hooks can alter the tree
 * in mid-walk, so the walk goes over snapshots of Ref handles.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Entity::Entity(std::string name) : m_name(std::move(name)), m_transform(std::make_unique<Transform>(this)) {}

Entity::~Entity() {
    // Children first, as at removal.
    while (!m_children.empty()) {
        // The child leaves the list before it is destroyed, so code run by its destructor doesn't
        // find it among the children.
        auto child = std::move(m_children.back());
        m_children.pop_back();
        child.reset();
    }
    m_components.clear();
}

Entity* Entity::create(std::string name) {
    Scene* scene = World::instance().activeScene();
    return scene->createRoot(std::move(name));
}

Scene* Entity::scene() const {
    const Entity* e = this;
    while (e->m_parent) e = e->m_parent;
    return e->m_scene;
}

Entity* Entity::root() {
    Entity* e = this;
    while (e->m_parent) e = e->m_parent;
    return e;
}

void Entity::setTransform(std::unique_ptr<Transform> t) {
    if (!t) return;
    if (m_transform) {
        // The new transform takes over the local pose, so swapping the type doesn't move the
        // entity.
        t->setLocalPosition(m_transform->localPosition());
        t->setLocalEulerAngles(m_transform->localEulerAngles());
        t->setLocalScale(m_transform->localScale());
    }
    m_transform = std::move(t);
}

bool Entity::parentActiveInHierarchy() const {
    if (m_parent) return m_parent->m_activeInHierarchy;
    // A root has no parent flag to follow, so the scene's loaded state stands in; a detached
    // entity has neither and counts as inactive.
    return m_scene && m_scene->isLoaded();
}

void Entity::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    refreshHierarchy(parentActiveInHierarchy());
}

// Stops where the result is unchanged, since nothing below can change either. Under a parent that
// turns active, a child with m_activeSelf false stays at false, and its whole subtree is skipped
// without any hook running.
void Entity::refreshHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // A hook may delete this entity; the handle then tests false and the walk returns before
    // touching members again.
    Ref<Entity> self(this);
    // Snapshots: hooks may add or remove components and children.
    std::vector<Ref<Component>> comps;
    comps.reserve(m_components.size());
    for (auto& c : m_components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        // An earlier hook may have removed this component.
        if (!c || c->m_entity != this) continue;
        if (now) c->activate();
        else c->deactivate();
        if (!self) return;
    }
    std::vector<Ref<Entity>> kids;
    kids.reserve(m_children.size());
    for (auto& ch : m_children) kids.emplace_back(ch.get());
    for (auto& r : kids) {
        Entity* ch = r.get();
        if (!ch || ch->m_parent != this) continue;
        // Passes the member, not the local `now`: a hook may have called setActive, and the nested
        // refresh has already updated the flag.
        ch->refreshHierarchy(m_activeInHierarchy);
        if (!self) return;
    }
}

void Entity::attachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_entity = this;
    // A component added to an entity awaiting removal shares its destroyed mark, so it is never
    // activated.
    if (m_destroyed) raw->m_destroyed = true;
    m_components.push_back(std::move(c));
    // Ownership and registration come before activate(), so awake() already finds the component on
    // its entity.
    World::instance().registerComponent(raw);
    if (m_activeInHierarchy && !m_destroyed) raw->activate();
}

Entity* Entity::createChild(std::string name) { return addChild(std::make_unique<Entity>(std::move(name))); }

Entity* Entity::addChild(std::unique_ptr<Entity> child) {
    if (!child) return nullptr;
    Entity* raw = child.get();
    raw->m_parent = this;
    raw->m_scene = nullptr;
    m_children.push_back(std::move(child));
    raw->refreshHierarchy(m_activeInHierarchy);
    return raw;
}

std::unique_ptr<Entity> Entity::detachFromParent() {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it == sib.end()) return nullptr;
        std::unique_ptr<Entity> own = std::move(*it);
        sib.erase(it);
        m_parent = nullptr;
        return own;
    }
    if (m_scene) return m_scene->removeRoot(this);
    return nullptr;
}

bool Entity::isChildOf(const Entity* ancestor) const {
    for (const Entity* e = m_parent; e; e = e->m_parent)
        if (e == ancestor) return true;
    return false;
}

void Entity::setParent(Entity* parent, bool worldPositionStays) {
    // A cycle would leave the subtree owning itself, cut off from every scene.
    if (parent == this || (parent && parent->isChildOf(this))) {
        Log::error("Cannot make '" + m_name + "' a child of itself or of its own descendant");
        return;
    }
    if (parent && parent == m_parent) return;
    if (!parent && !m_parent && m_scene) return;
    // Scene and world pose are read before detaching, because both depend on the old parent chain.
    Scene* targetScene = scene();
    if (!targetScene) targetScene = World::instance().activeScene();
    Vector3 worldPos = m_transform->position();
    Vector3 worldEuler = m_transform->eulerAngles();
    Vector3 worldScale = m_transform->lossyScale();
    std::unique_ptr<Entity> own = detachFromParent();
    if (!own) {
        Log::error("Cannot reparent '" + m_name + "': it has no owner");
        return;
    }
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(own));
    } else {
        m_scene = targetScene;
        targetScene->m_roots.push_back(std::move(own));
    }
    if (worldPositionStays) {
        m_transform->setPosition(worldPos);
        m_transform->setEulerAngles(worldEuler);
        Vector3 ps = m_parent ? m_parent->transform()->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
        // Lossy scale is divided by the parent's: a world scale of 6 under a parent scale of 2
        // gives a local 3. A zero parent axis gives 0 instead of a division by zero.
        m_transform->setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    refreshHierarchy(parentActiveInHierarchy());
}

int Entity::siblingIndex() const {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return m_scene ? m_scene->rootIndex(this) : 0;
}

void Entity::setSiblingIndex(int index) {
    if (!m_parent) {
        if (m_scene) m_scene->setRootIndex(this, index);
        return;
    }
    auto& sib = m_parent->m_children;
    int cur = siblingIndex();
    if (cur < 0) return;
    // The target is the final index, applied after the erase: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D.
    int target = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (target == cur) return;
    auto own = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + target, std::move(own));
}

// Far above any real child count, so for a child the clamp turns it into the last index.
void Entity::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Entity::setAsFirstSibling() { setSiblingIndex(0); }

Entity* Entity::find(const std::string& path) {
    Entity* cur = this;
    size_t pos = 0;
    while (cur && pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() : slash + 1;
        // Empty parts are skipped, so "/A//B" finds the same entity as "A/B".
        if (part.empty()) continue;
        Entity* next = nullptr;
        for (auto& ch : cur->m_children)
            if (!ch->m_destroyed && ch->m_name == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return cur;
}

std::string Entity::path() const {
    std::string p = m_name;
    for (const Entity* e = m_parent; e; e = e->m_parent) p = e->m_name + "/" + p;
    return p;
}

void Entity::visit(const std::function<bool(Entity&)>& fn) const {
    if (m_destroyed) return;
    auto* self = const_cast<Entity*>(this);
    if (!fn(*self)) return;
    // Indexes and rereads the size each time, so children that fn appends are visited too and a
    // reallocated list does no harm.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->visit(fn);
}

void destroy(Entity* entity) {
    if (entity) World::instance().queueDestroy(entity);
}
void destroy(Component* component) {
    if (component) World::instance().queueDestroy(component);
}
void destroyImmediate(Entity* entity) {
    if (entity) World::instance().destroyNow(entity);
}

void dontDestroyOnLoad(Entity* entity) {
    if (!entity) return;
    Entity* root = entity->root();
    auto& persistent = World::instance().persistentScene();
    // Already persistent, so a repeated call leaves the root order alone.
    if (root->scene() == &persistent) return;
    Scene* from = root->scene();
    if (!from) {
        Log::warning("dontDestroyOnLoad: '" + root->name() + "' is not in a scene");
        return;
    }
    auto own = from->removeRoot(root);
    if (own) persistent.addRoot(std::move(own));
}

}  // namespace engine
