/*
 * Runs a component's hooks as its entity or its own switch changes. m_enableCalled pairs them: it
 * is set before onEnable and cleared before onDisable, so a hook that toggles the component again
 * sees the new state. Entity drives activate() and deactivate() from attachComponent and
 * refreshHierarchy.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    stopAllRoutines();
    World::instance().unregisterComponent(this);
}

Transform* Component::transform() const { return m_entity ? m_entity->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return m_entity ? m_entity->name() : none;
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an inactive entity only the switch changes; activate() reads it once the entity becomes
    // active.
    if (m_destroyed || !m_entity || !m_entity->activeInHierarchy()) return;
    if (enabled) {
        if (!m_enableCalled) {
            m_enableCalled = true;
            onEnable();
        }
    } else if (m_enableCalled) {
        m_enableCalled = false;
        onDisable();
    }
}

void Component::activate() {
    if (m_destroyed) return;
    if (!m_awoken) {
        m_awoken = true;
        awake();
    }
    // awake may have deactivated the entity or disabled the component.
    if (m_enabled && !m_enableCalled && !m_destroyed && m_entity->activeInHierarchy()) {
        m_enableCalled = true;
        onEnable();
    }
}

void Component::deactivate() {
    if (m_enableCalled) {
        m_enableCalled = false;
        onDisable();
    }
    // Outside the test above because a disabled component can still have routines:
    // setEnabled(false) does not stop them.
    stopAllRoutines();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (m_destroyed || !m_entity || !m_entity->activeInHierarchy()) {
        Log::warning("Routine couldn't be started because the entity '" + name() + "' is inactive");
        return {};
    }
    return Routines::start(this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { Routines::stop(handle); }
void Component::stopAllRoutines() { Routines::stopAllOf(this); }

}  // namespace engine
