/*
 * Keeps a window's events under string keys in the order they were registered, and steps them on
 * each update. addEvent prepares and stores an event, runEvent starts it by key, and the queries
 * search the same list from the front.
 */
#include "framework/ui/UIWindowEvent.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib::UIEvent {

void UIWindowEvent::update() {
    // A step may end an event whose callback registers or clears events.
    auto snapshot = m_events;
    // An event added during this walk gets its first step on the next update.
    for (auto& [key, ev] : snapshot)
        if (auto* e = ev.get()) e->updateEvent();
}

UIEvent* UIWindowEvent::find(const std::string& key) const {
    for (auto& [k, ev] : m_events)
        if (k == key) return ev.get();
    return nullptr;
}

bool UIWindowEvent::isRun() const {
    for (auto& [k, ev] : m_events)
        if (ev && ev->isRun()) return true;
    return false;
}

bool UIWindowEvent::isRun(const std::string& key) const {
    UIEvent* e = find(key);
    return e && e->isRun();
}

// If several events run, the one registered first is named. The empty result cannot be mistaken
// for a key, since addEvent refuses empty ones.
std::string UIWindowEvent::getRunEventName() const {
    for (auto& [k, ev] : m_events)
        if (ev && ev->isRun()) return k;
    return "";
}

// Looks at keys alone, so it is true even for an entry whose event reference is null, where find
// gives null.
bool UIWindowEvent::containEvent(const std::string& key) const {
    for (auto& [k, ev] : m_events)
        if (k == key) return true;
    return false;
}

void UIWindowEvent::Dispose(bool disposing) {
    if (disposing) m_events.clear();
    DisposableBehaviour::Dispose(disposing);
}

void UIWindowEvent::addEvent(const std::string& key, UIEvent* uiEvent, const Args& args) {
    Console::assertion(!key.empty(), "key is empty");
    Console::assertion(uiEvent != nullptr, "uiEvent is null");
    if (key.empty() || !uiEvent) return;
    // Initialized before it is stored, so during this call the key is still missing or still leads
    // to the previous event.
    uiEvent->initialize(args);
    for (auto& [k, ev] : m_events) {
        if (k == key) {
            Console::assertion(false, "{0} is already registered", key);
            // The new event takes over the old one's place in the order.
            ev = uiEvent;
            return;
        }
    }
    m_events.emplace_back(key, engine::Ref<UIEvent>(uiEvent));
}

void UIWindowEvent::runEvent(const std::string& key, engine::Entity* eventObject, Action callback) {
    if (key.empty()) return;
    UIEvent* e = find(key);
    if (entity() && entity()->activeInHierarchy() && e) {
        e->run(eventObject, std::move(callback));
        return;
    }
    // When the event is unknown or the window is inactive, the callback runs at once, so a caller
    // waiting for it can go on.
    if (callback) callback();
}

}  // namespace TLib::UIEvent
