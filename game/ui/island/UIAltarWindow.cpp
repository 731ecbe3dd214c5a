/*
 * Sets up the altar window in a fixed order: the base window first, then the exchange list with
 * its rows, and last the request for the exchange tutorial.
 */
#include "game/ui/island/UIAltarWindow.h"

#include "framework/core/console/Console.h"
#include "game/data/keys/eTutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/island/UIExchangeLayoutGroup.h"

void UIAltarWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_layoutGroup), "m_layoutGroup is null");
}

void UIAltarWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The list needs no settings of its own, so it gets plain create data.
    if (m_layoutGroup) m_layoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::Exchange), false);
}
