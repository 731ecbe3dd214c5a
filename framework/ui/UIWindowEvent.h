#pragma once
// A window's table of named UI events, stepped every frame in table order.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/ui/UIEvent.h"

namespace TLib::UIEvent {

class UIWindowEvent : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    // Where a window registers its events.
    virtual void initializeEvent() {}
    // Steps every registered event.
    void update() override;

    bool isRun() const;
    bool isRun(const std::string& key) const;
    // The key of the first running event in table order, or "".
    std::string getRunEventName() const;
    bool containEvent(const std::string& key) const;

protected:
    void Dispose(bool disposing) override;

    // A key registered already is replaced (after an assertion).
    void addEvent(const std::string& key, UIEvent* uiEvent, const Args& args);
    // Runs the event on eventObject, or calls back at once when the window is
    // inactive or the key unknown; an empty key does nothing at all.
    void runEvent(const std::string& key, engine::Entity* eventObject, Action callback);

private:
    UIEvent* find(const std::string& key) const;
    std::vector<std::pair<std::string, engine::Ref<UIEvent>>> m_events;  // insertion order
};

}  // namespace TLib::UIEvent
