/*
 * Runs one case at a time: the owner's update calls go to the current case's matching function, if
 * it has one, and setCase ends that case before it begins the next.
 */
#include "framework/core/state/StateFunction.h"

#include "framework/core/console/Console.h"

namespace TLib {

void StateFunction::initialize() { m_curType = -1; }

void StateFunction::fixedUpdate() {
    if (m_curCase && m_curCase->fixedUpdate()) m_curCase->fixedUpdate()();
}
void StateFunction::update() {
    if (m_curCase && m_curCase->update()) m_curCase->update()();
}
void StateFunction::lateUpdate() {
    if (m_curCase && m_curCase->lateUpdate()) m_curCase->lateUpdate()();
}

void StateFunction::addCase(int type, StateFunctionCase stateCase) {
    if (m_cases.count(type)) {
        Console::error("Failed addCase(), {0} type is already exist", type);
        return;
    }
    m_cases.emplace(type, std::move(stateCase));
}

void StateFunction::setCase(int type, const Args& args) {
    Console::assertion(type >= 0);
    if (m_curCase) {
        const StateFunctionCase* ending = m_curCase;
        // Cleared before end runs, so a setCase made inside end does not run the same end again.
        m_curCase = nullptr;
        if (ending->end()) ending->end()();
    }
    // The end function still sees its own key in curType; begin sees the new key there and the
    // left one in oldType.
    m_oldType = m_curType;
    m_curType = type;
    auto it = m_cases.find(type);
    if (it == m_cases.end()) {
        Console::error("Failed setCase(), {0} type is not found", type);
        return;
    }
    m_curCase = &it->second;
    if (m_curCase->begin()) m_curCase->begin()(args);
}

}  // namespace TLib
