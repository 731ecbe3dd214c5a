/*
 * Opens windows from templates, registers them by name and decides which one is shown from the
 * navigation list. An open either reuses a registered window, revives a kept one or instantiates a
 * new one, and pushes its name in each case. Closing comes back through the close entry handed to
 * a window in its create data and ends in popNavigation, which disposes or hides the window and
 * shows the new front. The window tables and m_navigation are separate state joined only by name,
 * so a change to one usually needs the matching change to the other.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "framework/core/console/StringFormat.h"
#include "framework/core/graphics/UIHelper.h"

namespace TLib {

UIManagerCore::UIManagerCore() = default;
UIManagerCore::~UIManagerCore() = default;

void UIManagerCore::initialize(const std::string& rootCanvasTag, const std::string& messageBoxCanvasTag,
                               const std::string& screenBlockTag) {
    Console::assertion(!rootCanvasTag.empty(), "rootCanvasTag is null");
    Console::assertion(!messageBoxCanvasTag.empty(), "messageBoxCanvasTag is null");
    Console::assertion(!screenBlockTag.empty(), "screenBlockTag is null");
    m_canvas = findCanvas(rootCanvasTag);
    m_messageBoxCanvas = findCanvas(messageBoxCanvasTag);
    engine::Entity* block = engine::findWithTag(screenBlockTag);
    if (!block) Console::error("Failed find tag {0}", screenBlockTag);
    // The block's entity need not carry a CanvasGroup beforehand; one is added if missing.
    m_screenBlock = block ? block->getOrAddComponent<engine::ui::CanvasGroup>() : nullptr;
    setActiveScreenBlock(false);
}

// Returns null, with the same error, both when no entity bears the tag and when the one found has
// no Canvas.
engine::ui::Canvas* UIManagerCore::findCanvas(const std::string& tag) const {
    engine::Entity* e = engine::findWithTag(tag);
    engine::ui::Canvas* canvas = e ? e->getComponent<engine::ui::Canvas>() : nullptr;
    if (!canvas) Console::error("Failed find tag {0}", tag);
    return canvas;
}

void UIManagerCore::setActiveScreenBlock(bool active) {
    if (auto* block = m_screenBlock.get()) {
        block->setInteractable(active);
        block->setBlocksRaycasts(active);
    }
}

// The name is the last component of resPath, so two templates with the same file name in different
// folders count as the same window unless forceInstantiate is set.
UIWindow* UIManagerCore::openWindowOf(const std::string& resPath, std::shared_ptr<UIWindowCreateData> createData,
                                      WindowOf windowOf) {
    if (!createData) {
        createData = std::make_shared<UIWindowCreateData>();
        createData->lastWindowDeactive = true;
    }
    const bool force = createData->forceInstantiate;
    const bool lastWindowDeactive = createData->lastWindowDeactive;
    const std::string fileName = detail::lastPathComponent(resPath);

    if (!force) {
        // The open window is returned as it stands: createData is not passed on and initialize()
        // does not run again.
        if (UIWindow* open = findIn(m_windows, fileName)) {
            pushNavigation(fileName, lastWindowDeactive);
            // It is the top now; it must not stay hidden from an earlier push.
            setActiveWindow(fileName, true);
            return open;
        }
    }
    if (createData->isAlwaysOnMemory) {
        if (UIWindow* kept = findIn(m_alwaysOnMemoryWindows, fileName)) {
            pushNavigation(fileName, lastWindowDeactive);
            setIn(m_windows, fileName, kept);
            // The close entry travels in the create data, so each open has to set it before
            // initialize().
            createData->closeLastCallback = closeEntry();
            kept->initialize(createData);
            // A kept window still has its old place among its siblings, whereas a new one would be
            // added after them.
            kept->entity()->setAsLastSibling();
            return kept;
        }
        eraseIn(m_alwaysOnMemoryWindows, fileName);  // its object went by other means
    }
    const std::string windowName = force ? makeForcedName(fileName) : fileName;
    UIWindow* window = instantiateWindow(resPath, windowName, createData, lastWindowDeactive, windowOf);
    if (window && createData->isAlwaysOnMemory) setIn(m_alwaysOnMemoryWindows, windowName, window);
    return window;
}

void UIManagerCore::refreshWindow(const std::string& windowName) {
    UIWindow* w = findIn(m_windows, windowName);
    Console::assertion(w != nullptr, "Failed refreshWindow, {0} is not found", windowName);
    if (w) w->refresh();
}

// The window's onClose() is asked to close; nothing is popped here. With an empty navigation or a
// top window that is gone, closeCallback is not called.
void UIManagerCore::closeLastWindow(Action closeCallback) {
    if (UIWindow* top = getLastWindow<UIWindow>()) top->onClose(std::move(closeCallback), 0.f);
}

// Moves the entry nearest the front and leaves other entries of the same name in place: in [B, A,
// A], moving A gives [A, B, A]. Only the order changes; no window is shown or hidden.
void UIManagerCore::setFirstNavigation(const std::string& windowName) {
    for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it) {
        if (*it == windowName) {
            m_navigation.splice(m_navigation.begin(), m_navigation, it);
            return;
        }
    }
}

void UIManagerCore::setLastNavigation(const std::string& windowName) {
    for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it) {
        if (*it == windowName) {
            m_navigation.splice(m_navigation.end(), m_navigation, it);
            return;
        }
    }
}

void UIManagerCore::enqueueWindow(int resourceId, std::shared_ptr<UIWindowCreateData> createData) {
    Console::assertion(resourceId > 0, "Invalid resourceId {0}", resourceId);
    if (m_windowQueue) m_windowQueue->enqueue(resourceId, std::move(createData));
}

void UIManagerCore::closeAllWindow() {
    // Dispose callbacks may open or close windows: work on a snapshot and
    // leave whatever they open registered.
    auto snapshot = std::move(m_windows);
    m_windows.clear();
    // Emptied before the first Dispose, so a window opened from a dispose callback finds no
    // earlier top to hide.
    m_navigation.clear();
    if (m_windowQueue) m_windowQueue->clear();
    for (auto& [name, ref] : snapshot)
        if (UIWindow* w = ref.get()) w->Dispose();
}

void UIManagerCore::Dispose(bool disposing) {
    if (!disposing) return;
    closeAllWindow();
    // Kept windows survive closeAllWindow(), so their entities are destroyed directly here.
    auto kept = std::move(m_alwaysOnMemoryWindows);
    m_alwaysOnMemoryWindows.clear();
    for (auto& [name, ref] : kept)
        if (UIWindow* w = ref.get()) engine::destroy(w->entity());
    if (m_windowQueue) {
        m_windowQueue->Dispose();
        m_windowQueue.reset();
    }
}

// queue must not be null, since it is initialized without a check. The previous queue is disposed
// before it is replaced.
void UIManagerCore::setWindowQueue(std::unique_ptr<UIWindowQueue> queue, engine::Component* owner) {
    if (m_windowQueue) m_windowQueue->Dispose();
    m_windowQueue = std::move(queue);
    m_windowQueue->initialize(owner);
}

// The stored pointer is untyped and callers cast it statically, so the type must match exactly; a
// path loaded as another type gives null.
std::shared_ptr<void> UIManagerCore::cached(const std::string& resPath, std::type_index type) const {
    auto it = m_res.find(resPath);
    if (it == m_res.end() || it->second.first != type) return nullptr;
    return it->second.second;
}

void UIManagerCore::cache(const std::string& resPath, std::type_index type, std::shared_ptr<void> object) {
    // emplace keeps an existing entry, so the first object cached under a path stays, whatever
    // type comes later.
    m_res.emplace(resPath, std::make_pair(type, std::move(object)));
}

// Null means either that the name is not registered or that its window is gone while the entry
// remains.
UIWindow* UIManagerCore::findIn(const WindowTable& table, const std::string& name) {
    for (auto& [n, ref] : table)
        if (n == name) return ref.get();
    return nullptr;
}

// One entry per name: an existing entry takes the new window in place and keeps its position in
// the table.
void UIManagerCore::setIn(WindowTable& table, const std::string& name, UIWindow* w) {
    for (auto& [n, ref] : table)
        if (n == name) {
            ref = w;
            return;
        }
    table.emplace_back(name, engine::Ref<UIWindow>(w));
}

void UIManagerCore::eraseIn(WindowTable& table, const std::string& name) {
    std::erase_if(table, [&](const auto& e) { return e.first == name; });
}

UIWindowCloseCallback UIManagerCore::closeEntry() {
    // The manager is looked up when the window closes, not when the entry is made, so a window
    // that outlives it closes into nothing.
    return [self = selfRef()](const std::string& windowName, Action lastCallback) {
        if (UIManagerCore* m = self()) m->closeLastWindow(windowName, std::move(lastCallback));
    };
}

std::string UIManagerCore::makeForcedName(const std::string& fileName) {
    // With the counter at 0 and two windows open, the first try for "Shop" is "Shop_2". If that is
    // taken, "Shop_3" is used and the counter becomes 4.
    int n = std::max(m_forceInstantiateCount, windowCount());
    std::string name = format("{0}_{1}", fileName, n);
    while (findIn(m_windows, name) || findIn(m_alwaysOnMemoryWindows, name)) name = format("{0}_{1}", fileName, ++n);
    m_forceInstantiateCount = n + 1;
    return name;
}

UIWindow* UIManagerCore::instantiateWindow(const std::string& resPath, const std::string& windowName,
                                           const std::shared_ptr<UIWindowCreateData>& createData,
                                           bool lastWindowDeactive, WindowOf windowOf) {
    // Checked before the name is pushed: a failed open leaves the navigation as it was.
    std::shared_ptr<engine::Entity> prototype;
    // A path cached as another type yields null here and the open fails. A failed load is not
    // cached, so the next open tries again.
    if (isCached(resPath)) {
        prototype = std::static_pointer_cast<engine::Entity>(cached(resPath, std::type_index(typeid(engine::Entity))));
    } else {
        prototype = ResourceLoader<engine::Entity>::load(resPath);
        if (prototype) cache(resPath, std::type_index(typeid(engine::Entity)), prototype);
        else Console::error("Failed loadObject(), {0} is not found", resPath);
    }
    if (!prototype) {
        Console::error("Failed openWindow, {0} is not found", resPath);
        return nullptr;
    }
    if (!windowOf(*prototype)) {
        Console::error("Failed openWindow, {0} has no window of the requested class", resPath);
        return nullptr;
    }
    // customParent wins over both canvases. A message box falls back to the root canvas when there
    // is no message-box canvas, and with none of them the parent stays null.
    engine::Entity* parent = nullptr;
    if (createData->isMessageBox && m_messageBoxCanvas) parent = m_messageBoxCanvas->entity();
    else if (m_canvas) parent = m_canvas->entity();
    if (createData->customParent) parent = createData->customParent.get();

    pushNavigation(windowName, lastWindowDeactive);
    engine::Entity* object = ResourceLoader<engine::Entity>::instantiate(resPath, *prototype, parent);
    UIWindow* window = object ? windowOf(*object) : nullptr;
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
    // Registered, and given its close entry, before initialize(), so code run from there can
    // already find the window by name or close it.
    setIn(m_windows, windowName, window);
    createData->closeLastCallback = closeEntry();
    window->initialize(createData);
    return window;
}

// Only the front window is hidden. With [A], pushing B hides A and gives [B, A]; pushing A again
// hides B and gives [A, B, A].
void UIManagerCore::pushNavigation(const std::string& windowName, bool lastWindowDeactive) {
    Console::trace("----------> pushNavigation {0}", windowName);
    // Reopening the top window must not hide it.
    if (lastWindowDeactive && !m_navigation.empty() && m_navigation.front() != windowName)
        setActiveWindow(m_navigation.front(), false);
    m_navigation.push_front(windowName);
}

bool UIManagerCore::removeFirst(const std::string& windowName) {
    for (auto it = m_navigation.begin(); it != m_navigation.end(); ++it)
        if (*it == windowName) {
            m_navigation.erase(it);
            return true;
        }
    return false;
}

void UIManagerCore::closeLastWindow(const std::string& windowName, Action lastCallback) {
    popNavigation(windowName, std::move(lastCallback));
}

// An empty name pops the front; any other name removes its entry nearest the front, which need not
// be the top. When nothing can be popped, it returns without calling lastCallback.
void UIManagerCore::popNavigation(const std::string& popWindowName, Action lastCallback) {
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
    // Decides between hiding and disposing. From [A, B, A], popping A leaves [B, A], so A is only
    // hidden and B shown; popping B then disposes B and shows A.
    const bool stillListed = std::find(m_navigation.begin(), m_navigation.end(), name) != m_navigation.end();
    if (!stillListed) {
        // Fetched before the entry is erased, and erased before Dispose, so code run by Dispose no
        // longer finds the window under this name.
        UIWindow* w = findIn(m_windows, name);
        eraseIn(m_windows, name);
        if (w) w->Dispose();
        else Console::warning("popWindow is null, {0}", name);
    } else {
        setActiveWindow(name, false);
    }
    // Comes after the hide above: from [A, A], popping A hides it and this shows it again.
    // lastCallback runs last, with the new front already active.
    if (!m_navigation.empty()) setActiveWindow(m_navigation.front(), true);
    if (lastCallback) lastCallback();
}

// A name without a live window is reported and skipped, so the caller carries on with its
// remaining steps.
void UIManagerCore::setActiveWindow(const std::string& windowName, bool active) {
    Console::trace("setActiveWindow {0}, active {1}", windowName, active);
    UIWindow* w = findIn(m_windows, windowName);
    if (!w) {
        Console::assertion(false, "Failed setActiveWindow(), {0} is null, active {1}", windowName, active);
        return;
    }
    w->setActive(active);
}

}  // namespace TLib
