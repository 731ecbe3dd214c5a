#pragma once
// The window registry of a scene's interface, one per deriving class T:
//   class GameUIManager : public TLib::UIManager<GameUIManager> ...
// Windows are templates opened by resource path under the root canvas (or
// the message-box canvas, or a parent of the caller's choice) and kept by
// name. The navigation list holds window names, the most recent first; a
// name may stand more than once, and a window is disposed when the last
// entry of its name is popped.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"
#include "framework/ui/UIWindow.h"
#include "framework/ui/UIWindowQueue.h"

namespace TLib {

// The part of UIManager<T> that does not depend on the manager's type.
class UIManagerCore {
public:
    UIManagerCore();
    virtual ~UIManagerCore();
    UIManagerCore(const UIManagerCore&) = delete;
    UIManagerCore& operator=(const UIManagerCore&) = delete;

    virtual void Dispose() { Dispose(true); }

    virtual void initialize(const std::string& rootCanvasTag, const std::string& messageBoxCanvasTag,
                            const std::string& screenBlockTag);

    engine::ui::Canvas* findCanvas(const std::string& tag) const;
    engine::ui::Canvas* getCanvas() const { return m_canvas.get(); }

    // Without a screen block (none bore the tag) there is nothing to switch.
    void setActiveScreenBlock(bool active);

    int windowCount() const { return static_cast<int>(m_windows.size()); }
    const std::list<std::string>& navigation() const { return m_navigation; }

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

    void refreshWindow(const std::string& windowName);

    void closeLastWindow() { closeLastWindow(Action{}); }
    void closeLastWindow(Action closeCallback);

    void setFirstNavigation(const std::string& windowName);
    void setLastNavigation(const std::string& windowName);

    void enqueueWindow(int resourceId, std::shared_ptr<UIWindowCreateData> createData);

    // Disposes every open window; kept windows only hide and stay kept.
    void closeAllWindow();

protected:
    // The window component a template's entity holds, of the class asked for; null without one.
    using WindowOf = UIWindow* (*)(engine::Entity&);

    virtual void Dispose(bool disposing);

    // The manager as the windows' close entries reach it: null once it is gone.
    virtual std::function<UIManagerCore*()> selfRef() = 0;

    // The window, or null when its template is missing or has no window of the class windowOf asks for.
    // With no create data the previous top window is deactivated.
    UIWindow* openWindowOf(const std::string& resPath, std::shared_ptr<UIWindowCreateData> createData,
                           WindowOf windowOf);

    void setWindowQueue(std::unique_ptr<UIWindowQueue> queue, engine::Component* owner);

    // The object loaded under a path, when it was loaded as that type (an empty
    // pointer otherwise, and when nothing was).
    bool isCached(const std::string& resPath) const { return m_res.count(resPath) != 0; }
    std::shared_ptr<void> cached(const std::string& resPath, std::type_index type) const;
    void cache(const std::string& resPath, std::type_index type, std::shared_ptr<void> object);

private:
    using WindowTable = std::vector<std::pair<std::string, engine::Ref<UIWindow>>>;  // insertion order

    static UIWindow* findIn(const WindowTable& table, const std::string& name);
    static void setIn(WindowTable& table, const std::string& name, UIWindow* w);
    static void eraseIn(WindowTable& table, const std::string& name);

    UIWindowCloseCallback closeEntry();
    // A counter, skipping names in use, so a forced copy never takes a live window's name.
    std::string makeForcedName(const std::string& fileName);
    UIWindow* instantiateWindow(const std::string& resPath, const std::string& windowName,
                                const std::shared_ptr<UIWindowCreateData>& createData, bool lastWindowDeactive,
                                WindowOf windowOf);
    void pushNavigation(const std::string& windowName, bool lastWindowDeactive);
    bool removeFirst(const std::string& windowName);
    // The target of every window's close entry.
    void closeLastWindow(const std::string& windowName, Action lastCallback);
    void popNavigation(const std::string& popWindowName, Action lastCallback);
    void setActiveWindow(const std::string& windowName, bool active);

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

template <class T>
class UIManager : public ComponentSingleton<T>, public UIManagerCore {
public:
    template <class Q>
    void createWindowQueue() {
        setWindowQueue(std::make_unique<Q>(), this);
    }

    // The window as W, or null when its template is missing or has no W.
    // With no create data the previous top window is deactivated.
    template <class W>
    W* openWindow(const std::string& resPath, std::shared_ptr<UIWindowCreateData> createData = nullptr) {
        return dynamic_cast<W*>(openWindowOf(resPath, std::move(createData),
                                             [](engine::Entity& e) -> UIWindow* { return e.getComponent<W>(); }));
    }

protected:
    // Cached by path; failures are not cached.
    template <class R>
    std::shared_ptr<R> loadObject(const std::string& resPath) {
        if (isCached(resPath)) return std::static_pointer_cast<R>(cached(resPath, std::type_index(typeid(R))));
        std::shared_ptr<R> loaded = ResourceLoader<R>::load(resPath);
        if (!loaded) {
            Console::error("Failed loadObject(), {0} is not found", resPath);
            return nullptr;
        }
        cache(resPath, std::type_index(typeid(R)), loaded);
        return loaded;
    }

    std::function<UIManagerCore*()> selfRef() override {
        return [self = engine::Ref<UIManager>(this)]() -> UIManagerCore* { return self.get(); };
    }
};

}  // namespace TLib
