#pragma once
// Starts loading screens by name from templates and keeps the running ones,
// one manager per deriving class T. A screen's template is the path joined
// from getPath() and its name.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/io/FileHelper.h"
#include "framework/ui/UILoading.h"
#include "framework/ui/UILoadingCreateData.h"

namespace TLib::Loading {

template <class T>
class UILoadingManager : public ComponentSingleton<T> {
public:
    void awake() override {
        ComponentSingleton<T>::awake();
        Console::assertion(static_cast<bool>(m_canvas), "m_canvas is null");
    }

    // The resource folder of the screen templates.
    virtual std::string getPath() const { return ""; }

    // The new screen, or null: a name already running is refused (and said
    // so), as are a missing create data, container or template.
    template <class V>
    V* start(const std::string& name, std::shared_ptr<UILoadingCreateData> createData) {
        if (contains(name)) {
            Console::warning("UILoading {0} is already running", name);
            return nullptr;
        }
        Console::assertion(createData != nullptr, "UILoadingCreateData is null");
        if (!createData) return nullptr;
        Console::assertion(createData->container != nullptr, "LoadingContainer is null");
        if (!createData->container) return nullptr;
        const std::string path = FileHelper::combine(getPath(), name);
        if (!engine::Templates::exists(path)) {
            Console::error("Failed start UILoading, {0} is not found", path);
            return nullptr;
        }
        engine::Entity* parent = m_canvas ? m_canvas->entity() : nullptr;
        engine::Entity* object = engine::instantiate(path, parent);
        V* screen = object ? object->getComponent<V>() : nullptr;
        if (!screen) {
            Console::error("Failed start UILoading, {0} has no loading screen of the requested class", path);
            if (object) engine::destroy(object);
            return nullptr;
        }
        createData->disposeCallback = [self = engine::Ref<UILoadingManager>(this)](const std::string& n) {
            if (UILoadingManager* m = self.get()) m->forget(n);
        };
        m_uiLoadings[name] = screen;
        screen->start(name, createData);
        return screen;
    }

    void forceDone(const std::string& name, bool immediate) {
        auto it = m_uiLoadings.find(name);
        if (it == m_uiLoadings.end()) return;
        if (UILoading* screen = it->second.get()) screen->forceDone(immediate);
    }
    bool contains(const std::string& name) const {
        auto it = m_uiLoadings.find(name);
        return it != m_uiLoadings.end() && it->second;
    }
    int loadingCount() const {
        int n = 0;
        for (auto& [name, ref] : m_uiLoadings)
            if (ref) ++n;
        return n;
    }
    engine::ui::Canvas* getCanvas() const { return m_canvas.get(); }
    void setCanvas(engine::ui::Canvas* canvas) { m_canvas = canvas; }

private:
    void forget(const std::string& name) { m_uiLoadings.erase(name); }

    engine::Ref<engine::ui::Canvas> m_canvas;
    std::map<std::string, engine::Ref<UILoading>> m_uiLoadings;
};

}  // namespace TLib::Loading
