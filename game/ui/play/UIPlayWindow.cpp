#include "game/ui/play/UIPlayWindow.h"

#include "framework/core/console/Console.h"

void UIPlayWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiPlayBottom), "m_uiPlayBottom is null");
    TLib::Console::assertion(static_cast<bool>(m_uiPlayTop), "m_uiPlayTop is null");
    TLib::Console::assertion(static_cast<bool>(m_triggerTextHolder), "m_triggerTextHolder is null");
}

void UIPlayWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The chest icons follow the chest store at every opening.
    if (UIPlayChestNotificator* chests = chestNotificator()) chests->initialize(nullptr);
}
