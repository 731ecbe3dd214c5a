/*
 * Opens the catalogue with a freshly loaded list and a count of caught fish, leaving the loading
 * and drawing of the cells to the scroll controller.
 */
#include "game/ui/fish/UICatalogWindow.h"

#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/fish/UIFishScroll.h"

void UICatalogWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_scrollController), "m_scrollController is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
}

void UICatalogWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (auto* controller = m_scrollController.get()) {
        // Kept in memory between openings: every opening shows the catalogue as it is now.
        if (controller->initialized()) controller->Dispose();
        // The controller's initialize() returns at once while its flag is set, so a second opening
        // works only because Dispose has cleared the flag and the old entries.
        controller->initialize();
    }
    auto* catalog = DBHelper::getDB<UserCatalogDB>(eDB::Catalog);
    // Shown as caught over total, such as 12/80; without the catalogue store the text stays as it
    // was.
    if (m_textCount && catalog)
        TextExtension::setText(m_textCount.get(),
                               std::to_string(catalog->fishCount()) + "/" + std::to_string(catalog->maxFishCount()));
}

void UICatalogWindow::Dispose(bool disposing) {
    if (disposing && m_scrollController) m_scrollController->Dispose();
    UIGameWindow::Dispose(disposing);
}
