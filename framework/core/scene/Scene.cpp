/*
 * Runs the scene's own logic from the engine's start and per-frame calls and passes state requests
 * to its state machine. initialize() sets up the required UI root; each update() steps the state
 * machine if there is one. Exceptions from either are logged here and go no further.
 */
#include "framework/core/scene/Scene.h"

#include <stdexcept>

#include "framework/core/console/Console.h"
#include "framework/core/base/TypeName.h"

namespace TLib {

void Scene::start() {
    try {
        initialize();
    } catch (...) {
        Console::exception(std::current_exception());
    }
}

void Scene::update() {
    try {
        onUpdate();
    } catch (...) {
        Console::exception(std::current_exception());
    }
}

void Scene::initialize() {
    Console::assertion(static_cast<bool>(m_ui), "m_ui is null");
    Console::trace("Initialize {0}", typeNameOf(*this));
    // Without a UI root the initialisation fails here, so the derived part does not run.
    if (!m_ui) throw std::runtime_error("m_ui is null");
    m_ui->initialize();
}

void Scene::onUpdate() {
    if (m_stateMachine) m_stateMachine->update();
}

void Scene::Dispose(bool disposing) {
    // The UI root goes first, then the base; with disposing false the UI root is left alone.
    if (disposing && m_ui) m_ui->Dispose();
    DisposableBehaviour::Dispose(disposing);
}

void Scene::setStateMachineCase(int type, const Args& args) {
    Console::assertion(m_stateMachine != nullptr, "m_stateMachine is null");
    // Without a state machine the request is dropped.
    if (m_stateMachine) m_stateMachine->setCase(type, args);
}

int Scene::getCurStateMachineCase() const {
    Console::assertion(m_stateMachine != nullptr, "m_stateMachine is null");
    return m_stateMachine ? m_stateMachine->curType() : -1;
}

int Scene::getOldStateMachineCase() const {
    Console::assertion(m_stateMachine != nullptr, "m_stateMachine is null");
    return m_stateMachine ? m_stateMachine->oldType() : -1;
}

}  // namespace TLib
