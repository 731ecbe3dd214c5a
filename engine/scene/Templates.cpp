/*
 * Maps resource paths to builder functions and turns a path into an entity tree. build runs the
 * function on a fresh TemplateBuilder and takes the detached root from it; instantiate then hands
 * that tree to a parent or to the active scene, which owns it from there on, so the returned
 * pointer is only borrowed.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, TemplateFn>& registry() {
    static auto* r = new std::map<std::string, TemplateFn>;
    return *r;
}
}  // namespace

Node TemplateBuilder::root(const std::string& name) {
    // A second call destroys the tree made by the first, and Nodes into it must not be used again.
    m_root = std::make_unique<Entity>(name);
    return Node(m_root.get());
}

void Templates::registerTemplate(const std::string& path, TemplateFn fn) { registry()[path] = std::move(fn); }
void Templates::unregisterTemplate(const std::string& path) { registry().erase(path); }
bool Templates::exists(const std::string& path) { return registry().count(path) > 0; }

std::vector<std::string> Templates::paths() {
    std::vector<std::string> out;
    for (auto& [p, f] : registry()) out.push_back(p);
    return out;
}

std::unique_ptr<Entity> Templates::build(const std::string& path) {
    auto it = registry().find(path);
    if (it == registry().end()) return nullptr;
    TemplateBuilder b(path);
    it->second(b);
    // Null as well when the builder never called root; instantiate reports that like an unknown
    // path.
    return b.take();
}

Entity* instantiate(const std::string& path, Entity* parent) {
    auto tree = Templates::build(path);
    if (!tree) {
        Log::error("The resource you are trying to load is not found: " + path);
        return nullptr;
    }
    if (parent) return parent->addChild(std::move(tree));
    return World::instance().activeScene()->addRoot(std::move(tree));
}

}  // namespace engine
