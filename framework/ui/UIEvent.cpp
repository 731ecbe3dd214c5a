/*
 * Holds the shared life of a UI event: run() raises the running flag and stores the callback,
 * updateEvent() steps the state function while the flag is up, and end() lowers it before calling
 * back.
 */
#include "framework/ui/UIEvent.h"

#include "framework/core/console/Console.h"

namespace TLib::UIEvent {

// Virtual, so a derived class's own states are registered from here.
void UIEvent::initialize(const Args& /*args*/) { initState(); }

void UIEvent::run(engine::Entity* eventObject, Action callback) {
    Console::assertion(eventObject != nullptr, "eventObject is null");
    m_isRun = true;
    m_callback = std::move(callback);
}

void UIEvent::updateEvent() {
    if (m_isRun) m_state.update();
}

void UIEvent::end() {
    m_isRun = false;
    // The callback may run the event again, which stores a new one.
    Action callback = m_callback;
    if (callback) callback();
}

void UIEvent::addStateCase(int type, StateFunctionCase stateFunctionCase) {
    m_state.addCase(type, std::move(stateFunctionCase));
}

void UIEvent::setStateCase(int type, const Args& args) { m_state.setCase(type, args); }

}  // namespace TLib::UIEvent
