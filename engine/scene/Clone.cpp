#include "engine/scene/Clone.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::string typeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return out;
}
}  // namespace

void Component::attachCopy(Entity& entity, std::unique_ptr<Component> copy) { entity.attachComponent(std::move(copy)); }

class CloneBuilder {
public:
    std::unique_ptr<Entity> build(const Entity& original) {
        auto root = copyEntity(original);
        // Components only once every entity and transform has its copy, so
        // remapRefs can find all of them; the tree is detached, so nothing wakes.
        for (auto& [from, to] : m_entities) copyComponents(*from, *to);
        for (Component* copy : m_components) copy->remapRefs(m_map);
        return root;
    }

private:
    std::unique_ptr<Entity> copyEntity(const Entity& from) {
        auto to = std::make_unique<Entity>(from.name());
        to->setTag(from.tag());
        to->setLayer(from.layer());
        to->setActive(from.activeSelf());
        copyTransform(*from.transform(), *to);
        m_map.add(&from, to.get());
        m_map.add(from.transform(), to->transform());
        m_entities.emplace_back(&from, to.get());
        for (const auto& child : from.children()) {
            if (child->isDestroyed()) markGone(*child);
            else to->addChild(copyEntity(*child));
        }
        return to;
    }

    // Parts of the original on their way out have no copy: handles to them read null in the copy.
    void markGone(const Entity& from) {
        m_map.add(&from, nullptr);
        m_map.add(from.transform(), nullptr);
        for (const auto& component : from.components()) m_map.add(component.get(), nullptr);
        for (const auto& child : from.children()) markGone(*child);
    }

    static void copyTransform(const Transform& from, Entity& to) {
        to.transform()->setLocalPosition(from.localPosition());
        if (auto* rect = dynamic_cast<const ui::RectTransform*>(&from)) {
            // The anchors are the source of truth; the local position (but its
            // depth, kept from above) is derived from them once attached.
            ui::RectTransform::of(&to)->set(rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                            rect->anchoredPosition(), rect->sizeDelta());
        }
        to.transform()->setLocalEulerAngles(from.localEulerAngles());
        to.transform()->setLocalScale(from.localScale());
    }

    void copyComponents(const Entity& from, Entity& to) {
        for (const auto& component : from.components()) {
            m_map.add(component.get(), nullptr);
            if (component->isDestroyed()) continue;
            std::unique_ptr<Component> copy = component->clone();
            if (!copy || typeid(*copy) != typeid(*component)) {
                Log::warning("Instantiate: the component " + typeName(typeid(*component)) + " of '" + from.path() +
                             "' cannot be cloned; the copy goes without it");
                continue;
            }
            Component* raw = copy.get();
            Component::attachCopy(to, std::move(copy));
            m_map.add(component.get(), raw);
            m_components.push_back(raw);
        }
    }

    CloneMap m_map;
    std::vector<std::pair<const Entity*, Entity*>> m_entities;  // pre-order
    std::vector<Component*> m_components;
};

std::unique_ptr<Entity> cloneTree(const Entity& original) { return CloneBuilder().build(original); }

Entity* instantiate(const Entity& original, Entity* parent) {
    auto tree = cloneTree(original);
    if (parent) return parent->addChild(std::move(tree));
    // A root has no parent to be placed in: it goes where the original is in the world.
    tree->transform()->setLocalPosition(original.transform()->position());
    tree->transform()->setLocalEulerAngles(original.transform()->eulerAngles());
    return World::instance().activeScene()->addRoot(std::move(tree));
}

}  // namespace engine
