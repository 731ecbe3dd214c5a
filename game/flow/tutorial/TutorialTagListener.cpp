/*
 * Ties an interface object to a tag name and hands it to the tutorial manager, where steps look it
 * up. Registration happens on waking for listeners that already have a tag, or at once when code
 * calls registerOn.
 */
#include "game/flow/tutorial/TutorialTagListener.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/tutorial/TutorialManager.h"

void TutorialTagListener::awake() {
    // An untagged listener does nothing on waking; its owner can still register it later with a
    // name.
    if (m_tutorialTagName.empty()) return;
    TLib::Console::trace(m_tutorialTagName);
    if (!m_registerManually) resgisterListener();
}

void TutorialTagListener::resgisterListener() { TutorialManager::instance()->addTagListener(this); }

void TutorialTagListener::resgisterListener(const std::string& tagName) {
    m_tutorialTagName = tagName;
    resgisterListener();
}

TutorialTagListener* TutorialTagListener::add(engine::Entity* target, const std::string& tagName) {
    if (!target) return nullptr;
    auto* listener = target->addComponent<TutorialTagListener>();
    listener->m_tutorialTagName = tagName;
    listener->m_tutorialObjects = {engine::Ref<engine::Entity>(target)};
    return listener;
}

TutorialTagListener* TutorialTagListener::registerOn(engine::Entity* target, const std::string& tagName) {
    if (!target) return nullptr;
    auto* listener = target->getComponent<TutorialTagListener>();
    if (!listener) {
        listener = target->addComponent<TutorialTagListener>();
        // Keeps awake from registering the listener a second time if the target first wakes after
        // this call.
        listener->m_registerManually = true;
    }
    listener->m_tutorialObjects = {engine::Ref<engine::Entity>(target)};
    listener->resgisterListener(tagName);
    return listener;
}
