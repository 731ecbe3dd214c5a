#pragma once
// Templates: builder functions registered under a resource path. A builder
// makes the entity tree detached, so every reference is set before the tree
// is attached and wakes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

// A fluent handle on an entity being built.
class Node {
public:
    Node() = default;
    explicit Node(Entity* e) : m_entity(e) {}
    Entity* entity() const { return m_entity; }
    Entity* operator->() const { return m_entity; }
    explicit operator bool() const { return m_entity != nullptr; }

    Node child(const std::string& name) const { return Node(m_entity->createChild(name)); }
    template <class T, class... Args>
    T* add(Args&&... args) const {
        return m_entity->addComponent<T>(std::forward<Args>(args)...);
    }
    const Node& tag(const std::string& t) const {
        m_entity->setTag(t);
        return *this;
    }
    const Node& active(bool a) const {
        m_entity->setActive(a);
        return *this;
    }
    const Node& position(Vector3 p) const {
        m_entity->transform()->setLocalPosition(p);
        return *this;
    }
    const Node& scale(Vector3 s) const {
        m_entity->transform()->setLocalScale(s);
        return *this;
    }
    const Node& rotation(Vector3 e) const {
        m_entity->transform()->setLocalEulerAngles(e);
        return *this;
    }

    // Interface placement (defined in engine/ui/UINode.cpp); the entity gets a RectTransform.
    // Anchored at one point of the parent, centred on it, with a fixed size.
    Node rect(Vector2 anchor, Vector2 size) const;
    Node rect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) const;
    // Stretched over the whole parent.
    Node fullScreen() const;
    Node anchoredPosition(Vector2 p) const;

private:
    Entity* m_entity = nullptr;
};

class TemplateBuilder {
public:
    explicit TemplateBuilder(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }
    // The root of the template; the last name given wins.
    Node root(const std::string& name);
    std::unique_ptr<Entity> take() { return std::move(m_root); }

private:
    std::string m_path;
    std::unique_ptr<Entity> m_root;
};

using TemplateFn = std::function<void(TemplateBuilder&)>;

class Templates {
public:
    static void registerTemplate(const std::string& path, TemplateFn fn);
    static void unregisterTemplate(const std::string& path);
    static bool exists(const std::string& path);
    static std::vector<std::string> paths();
    // Builds the tree detached (null when the path has no builder).
    static std::unique_ptr<Entity> build(const std::string& path);
};

// Builds the template and attaches it under `parent`, or as a root of the
// active scene; it wakes on attachment. Logs and returns null when missing.
Entity* instantiate(const std::string& path, Entity* parent = nullptr);

struct TemplateRegistrar {
    TemplateRegistrar(const char* path, TemplateFn fn) { Templates::registerTemplate(path, std::move(fn)); }
};

#ifndef WM_CONCAT
#define WM_CONCAT_INNER(a, b) a##b
#define WM_CONCAT(a, b) WM_CONCAT_INNER(a, b)
#endif
#define WM_TEMPLATE(path, ...) static ::engine::TemplateRegistrar WM_CONCAT(wmTemplate_, __COUNTER__)(path, __VA_ARGS__)

}  // namespace engine
