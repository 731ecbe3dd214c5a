/*
 * Switches between owned state objects and forwards the owner's three update calls to the current
 * one. A state reaches back through its machine pointer, so a switch asked for inside a state runs
 * at once, before that state's own method returns.
 */
#include "framework/core/state/StateMachine.h"

#include "framework/core/console/Console.h"

namespace TLib {

void StateMachineCase::setCase(int type, const Args& args) { m_stateMachine->setCase(type, args); }
int StateMachineCase::getOldCase() const { return m_stateMachine->oldType(); }

void StateMachine::initialize(const Args& /*args*/) { m_curType = -1; }

void StateMachine::fixedUpdate() {
    if (m_curCase) m_curCase->fixedUpdate();
}
void StateMachine::update() {
    if (m_curCase) m_curCase->update();
}
void StateMachine::lateUpdate() {
    if (m_curCase) m_curCase->lateUpdate();
}

// The machine takes ownership; a state refused for a taken key is destroyed with the parameter.
void StateMachine::addCase(int type, std::unique_ptr<StateMachineCase> stateCase) {
    if (m_cases.count(type)) {
        Console::error("Failed addCase(), {0} type is already exist", type);
        return;
    }
    m_cases.emplace(type, std::move(stateCase));
}

void StateMachine::setCase(int type, const Args& args) {
    Console::assertion(type >= 0);
    if (m_curCase) {
        StateMachineCase* ending = m_curCase;
        // Null while end runs, so a nested switch does not end the same state again.
        m_curCase = nullptr;
        ending->end();
    }
    m_oldType = m_curType;
    m_curType = type;
    auto it = m_cases.find(type);
    // A null state stored under the key counts as not found.
    if (it == m_cases.end() || !it->second) {
        Console::error("Failed setCase(), {0} type is not found", type);
        return;
    }
    m_curCase = it->second.get();
    // A state may switch again from inside begin; that switch stands.
    m_curCase->begin(args);
}

}  // namespace TLib
