/*
 * Passes the window's life cycle on to its two parts, the grid of maps and the land strip.
 * initialize sets up the grid and draws the strip, and refresh redraws both. awake only asserts
 * that the references are set, so the later calls test each one again before using it.
 */
#include "game/ui/map/UIMapWindow.h"

#include "framework/core/console/Console.h"
#include "game/ui/map/UIMapGridLayoutGroup.h"
#include "game/ui/map/UIMapLandLayoutGroupItem.h"

void UIMapWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_mapGridLayoutGroup), "m_mapGridLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_uiMapLandLayoutGroupItem), "m_uiMapLandLayoutGroupItem is null");
}

void UIMapWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_mapGridLayoutGroup) m_mapGridLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    if (m_uiMapLandLayoutGroupItem) m_uiMapLandLayoutGroupItem->refresh();
}

void UIMapWindow::refresh() {
    if (m_mapGridLayoutGroup) m_mapGridLayoutGroup->refresh();
    if (m_uiMapLandLayoutGroupItem) m_uiMapLandLayoutGroupItem->refresh();
}

void UIMapWindow::Dispose(bool disposing) {
    // The grid is disposed only when disposing is true, and before the base; the base call runs
    // either way.
    if (disposing && m_mapGridLayoutGroup) m_mapGridLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}
