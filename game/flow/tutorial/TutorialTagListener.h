#pragma once
// Marks an interface object that a tutorial step may point at, under a tag
// name. Most register themselves when they wake; list items and objects that
// start hidden set their tag and register from their owner.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TutorialTagListener : public engine::Component {
public:
    void awake() override;
    void onDestroy() override {}

    // Spelled as the game has always spelled it.
    void resgisterListener();
    void resgisterListener(const std::string& tagName);

    const std::vector<engine::Ref<engine::Entity>>& tutorialObjects() const { return m_tutorialObjects; }
    const std::string& tutorialTagName() const { return m_tutorialTagName; }

    std::string m_tutorialTagName;
    // The objects the listener stands for; the click step looks among them for a button.
    std::vector<engine::Ref<engine::Entity>> m_tutorialObjects;
    bool m_registerManually = false;

    // For a template: a listener standing for `target` that registers under
    // `tagName` when the target first wakes.
    static TutorialTagListener* add(engine::Entity* target, const std::string& tagName);
    // For code: the target's listener (added when it has none) standing for
    // it, registered under `tagName` at once, whether the target shows or not.
    static TutorialTagListener* registerOn(engine::Entity* target, const std::string& tagName);
};
