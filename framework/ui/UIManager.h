#pragma once
// The window registry of a scene's interface, one per deriving class T:
//   class GameUIManager : public TLib::UIManager<GameUIManager> ...
// Windows are templates opened by resource path under the root canvas (or
// the message-box canvas, or a parent of the caller's choice) and kept by
// name. The navigation list holds window names, the most recent first; a
// name may stand more than once, and a window is disposed when the last
// entry of its name is popped.
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"
#include "framework/core/graphics/UIHelper.h"
#include "framework/ui/UIWindow.h"
#include "framework/ui/UIWindowQueue.h"

namespace TLib {

template <class T>
class UIManager : public ComponentSingleton<T> {
public:
    virtual void Dispose() { Dispose(true); }

    virtual void initialize(const std::string& rootCanvasTag, const std::string& messageBoxCanvasTag,
                            const std::string& screenBlockTag) {
        Console::assertion(!rootCanvasTag.empty(), "rootCanvasTag is null");
        Console::assertion(!messageBoxCanvasTag.empty(), "messageBoxCanvasTag is null");
        Console::assertion(!screenBlockTag.empty(), "screenBlockTag is null");
        m_canvas = findCanvas(rootCanvasTag);
        m_messageBoxCanvas = findCanvas(messageBoxCanvasTag);
        engine::Entity* block = engine::findWithTag(screenBlockTag);
        if (!block) Console::error("Failed find tag {0}", screenBlockTag);
        m_screenBlock = block ? block->getOrAddComponent<engine::ui::CanvasGroup>() : nullptr;
        setActiveScreenBlock(false);
    }

    template <class Q>
    void createWindowQueue() {
        if (m_windowQueue) m_windowQueue->Dispose();
        m_windowQueue = std::make_unique<Q>();
        m_windowQueue->initialize(this);
    }

    engine::ui::Canvas* findCanvas(const std::string& tag) const {
        engine::Entity* e = engine::findWithTag(tag);
        engine::ui::Canvas* canvas = e ? e->getComponent<engine::ui::Canvas>() : nullptr;
        if (!canvas) Console::error("Failed find tag {0}", tag);
        return canvas;
    }
    engine::ui::Canvas* getCanvas() const { return m_canvas.get(); }

    // Without a screen block (none bore the tag) there is nothing to switch.
    void setActiveScreenBlock(bool active) {
        if (auto* block = m_screenBlock.get()) {
            block->setInteractable(active);
            block->setBlocksRaycasts(active);
        }
    }

    int windowCount() const { return static_cast<int>(m_windows.size()); }
    const std::list<std::string>& navigation() const { return m_navigation; }

    // The window as W, or null when its template is missing or has no W.
    // With no create data the previous top window is deactivated.
    template <class W>
    W* openWindow(const std::string& resPath, std::shared_ptr<UIWindowCreateData> createData = nullptr) {
        if (!createData) {
            createData = std::make_shared<UIWindowCreateData>();
            createData->lastWindowDeactive = true;
        }
        const bool force = createData->forceInstantiate;
        const bool lastWindowDeactive = createData->lastWindowDeactive;
        const std::string fileName = detail::lastPathComponent(resPath);

        if (!force) {
            if (UIWindow* open = findIn(m_windows, fileName)) {
                pushNavigation(fileName, lastWindowDeactive);
                // It is the top now; it must not stay hidden from an earlier push.
                setActiveWindow(fileName, true);
                return dynamic_cast<W*>(open);
            }
        }
        if (createData->isAlwaysOnMemory) {
            if (UIWindow* kept = findIn(m_alwaysOnMemoryWindows, fileName)) {
                pushNavigation(fileName, lastWindowDeactive);
                setIn(m_windows, fileName, kept);
                createData->closeLastCallback = closeEntry();
                kept->initialize(createData);
                kept->entity()->setAsLastSibling();
                return dynamic_cast<W*>(kept);
            }
            eraseIn(m_alwaysOnMemoryWindows, fileName);  // its object went by other means
        }
        const std::string windowName = force ? makeForcedName(fileName) : fileName;
        W* window = instantiateWindow<W>(resPath, windowName, createData, lastWindowDeactive);
        if (window && createData->isAlwaysOnMemory) setIn(m_alwaysOnMemoryWindows, windowName, window);
        return window;
    }

    template <class W>
    W* getWindow(const std::string& windowName) const {
        return dynamic_cast<W*>(findIn(m_windows, windowName));
    }
    template <class W>
    W* getLastWindow() const {
        if (m_navigation.empty()) return nullptr;
        return getWindow<W>(m_navigation.front());
    }
    bool existWindow(const std::string& windowName) const { return findIn(m_windows, windowName) != nullptr; }

    void refreshWindow(const std::string& windowName) {
        UIWindow* w = findIn(m_windows, windowName);
        Console::assertion(w != nullptr, "Failed refreshWindow, {0} is not found", windowName);
        if (w) w->refresh();
    }

    void closeLastWindow() { closeLastWindow(Action{}); }
    void closeLastWindow(Action closeCallback) {
        if (UIWindow* top = getLastWindow<UIWindow>()) top->onClose(std::move(closeCallback), 0.f);
    }

    void setFirstNavigation(const std::string& windowName) {
        for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it) {
            if (*it == windowName) {
                m_navigation.splice(m_navigation.begin(), m_navigation, it);
                return;
            }
        }
    }
    void setLastNavigation(const std::string& windowName) {
        for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it) {
            if (*it == windowName) {
                m_navigation.splice(m_navigation.end(), m_navigation, it);
                return;
            }
        }
    }

    void enqueueWindow(int resourceId, std::shared_ptr<UIWindowCreateData> createData) {
        Console::assertion(resourceId > 0, "Invalid resourceId {0}", resourceId);
        if (m_windowQueue) m_windowQueue->enqueue(resourceId, std::move(createData));
    }

    // Disposes every open window; kept windows only hide and stay kept.
    void closeAllWindow() {
        // Dispose callbacks may open or close windows: work on a snapshot and
        // leave whatever they open registered.
        auto snapshot = std::move(m_windows);
        m_windows.clear();
        m_navigation.clear();
        if (m_windowQueue) m_windowQueue->clear();
        for (auto& [name, ref] : snapshot)
            if (UIWindow* w = ref.get()) w->Dispose();
    }

protected:
    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        closeAllWindow();
        auto kept = std::move(m_alwaysOnMemoryWindows);
        m_alwaysOnMemoryWindows.clear();
        for (auto& [name, ref] : kept)
            if (UIWindow* w = ref.get()) engine::destroy(w->entity());
        if (m_windowQueue) {
            m_windowQueue->Dispose();
            m_windowQueue.reset();
        }
    }

    // Cached by path; failures are not cached.
    template <class R>
    std::shared_ptr<R> loadObject(const std::string& resPath) {
        auto it = m_res.find(resPath);
        if (it != m_res.end())
            return it->second.first == std::type_index(typeid(R)) ? std::static_pointer_cast<R>(it->second.second)
                                                                  : nullptr;
        std::shared_ptr<R> loaded = ResourceLoader<R>::load(resPath);
        if (!loaded) {
            Console::error("Failed loadObject(), {0} is not found", resPath);
            return nullptr;
        }
        m_res.emplace(resPath, std::make_pair(std::type_index(typeid(R)), std::shared_ptr<void>(loaded)));
        return loaded;
    }

private:
    using WindowTable = std::vector<std::pair<std::string, engine::Ref<UIWindow>>>;  // insertion order

    static UIWindow* findIn(const WindowTable& table, const std::string& name) {
        for (auto& [n, ref] : table)
            if (n == name) return ref.get();
        return nullptr;
    }
    static void setIn(WindowTable& table, const std::string& name, UIWindow* w) {
        for (auto& [n, ref] : table)
            if (n == name) {
                ref = w;
                return;
            }
        table.emplace_back(name, engine::Ref<UIWindow>(w));
    }
    static void eraseIn(WindowTable& table, const std::string& name) {
        std::erase_if(table, [&](const auto& e) { return e.first == name; });
    }

    UIWindowCloseCallback closeEntry() {
        return [self = engine::Ref<UIManager>(this)](const std::string& windowName, Action lastCallback) {
            if (UIManager* m = self.get()) m->closeLastWindow(windowName, std::move(lastCallback));
        };
    }

    // A counter, skipping names in use, so a forced copy never takes a live window's name.
    std::string makeForcedName(const std::string& fileName) {
        int n = std::max(m_forceInstantiateCount, windowCount());
        std::string name = format("{0}_{1}", fileName, n);
        while (findIn(m_windows, name) || findIn(m_alwaysOnMemoryWindows, name)) name = format("{0}_{1}", fileName, ++n);
        m_forceInstantiateCount = n + 1;
        return name;
    }

    template <class W>
    W* instantiateWindow(const std::string& resPath, const std::string& windowName,
                         const std::shared_ptr<UIWindowCreateData>& createData, bool lastWindowDeactive) {
        // Checked before the name is pushed: a failed open leaves the navigation as it was.
        std::shared_ptr<engine::Entity> prototype = loadObject<engine::Entity>(resPath);
        if (!prototype) {
            Console::error("Failed openWindow, {0} is not found", resPath);
            return nullptr;
        }
        if (!prototype->getComponent<W>()) {
            Console::error("Failed openWindow, {0} has no window of the requested class", resPath);
            return nullptr;
        }
        engine::Entity* parent = nullptr;
        if (createData->isMessageBox && m_messageBoxCanvas) parent = m_messageBoxCanvas->entity();
        else if (m_canvas) parent = m_canvas->entity();
        if (createData->customParent) parent = createData->customParent.get();

        pushNavigation(windowName, lastWindowDeactive);
        engine::Entity* object = ResourceLoader<engine::Entity>::instantiate(resPath, *prototype, parent);
        W* window = object ? object->getComponent<W>() : nullptr;
        if (!window) {
            // Cannot happen for a template that built above; undo the push all the same.
            Console::error("Failed openWindow, {0} is not found", resPath);
            if (object) engine::destroy(object);
            removeFirst(windowName);
            if (!m_navigation.empty()) setActiveWindow(m_navigation.front(), true);
            return nullptr;
        }
        object->setName(windowName);
        if (parent) UIHelper::setParent(parent->transform(), object->transform(), true, true, true, true);
        setIn(m_windows, windowName, window);
        createData->closeLastCallback = closeEntry();
        window->initialize(createData);
        return window;
    }

    void pushNavigation(const std::string& windowName, bool lastWindowDeactive) {
        Console::trace("----------> pushNavigation {0}", windowName);
        // Reopening the top window must not hide it.
        if (lastWindowDeactive && !m_navigation.empty() && m_navigation.front() != windowName)
            setActiveWindow(m_navigation.front(), false);
        m_navigation.push_front(windowName);
    }

    bool removeFirst(const std::string& windowName) {
        for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it)
            if (*it == windowName) {
                m_navigation.erase(it);
                return true;
            }
        return false;
    }

    // The target of every window's close entry.
    void closeLastWindow(const std::string& windowName, Action lastCallback) {
        popNavigation(windowName, std::move(lastCallback));
    }

    void popNavigation(const std::string& popWindowName, Action lastCallback) {
        if (m_navigation.empty()) {
            Console::warning("Failed removeNavigation(), navigation count is zero");
            return;
        }
        std::string name = popWindowName;
        if (name.empty()) {
            name = m_navigation.front();
            m_navigation.pop_front();
        } else if (!removeFirst(name)) {
            Console::warning("Failed removeNavigation(), {0} is not in the navigation", name);
            return;
        }
        Console::trace("<---------- popNavigation {0}", name);
        const bool stillListed = std::find(m_navigation.begin(), m_navigation.end(), name) != m_navigation.end();
        if (!stillListed) {
            UIWindow* w = findIn(m_windows, name);
            eraseIn(m_windows, name);
            if (w)
                w->Dispose();
            else
                Console::warning("popWindow is null, {0}", name);
        } else {
            setActiveWindow(name, false);
        }
        if (!m_navigation.empty()) setActiveWindow(m_navigation.front(), true);
        if (lastCallback) lastCallback();
    }

    void setActiveWindow(const std::string& windowName, bool active) {
        Console::trace("setActiveWindow {0}, active {1}", windowName, active);
        UIWindow* w = findIn(m_windows, windowName);
        if (!w) {
            Console::assertion(false, "Failed setActiveWindow(), {0} is null, active {1}", windowName, active);
            return;
        }
        w->setActive(active);
    }

    std::map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> m_res;
    WindowTable m_windows;
    WindowTable m_alwaysOnMemoryWindows;
    std::list<std::string> m_navigation;
    std::unique_ptr<UIWindowQueue> m_windowQueue;
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::Canvas> m_messageBoxCanvas;
    engine::Ref<engine::ui::CanvasGroup> m_screenBlock;
    int m_forceInstantiateCount = 0;
};

}  // namespace TLib
