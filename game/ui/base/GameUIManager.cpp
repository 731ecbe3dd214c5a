/*
 * Decides when a window may open and which window answers the back key: tryOpenWindow goes through
 * prepareOpen before anything is created, and onBackKey ends in backLastWindow.
 */
#include "game/ui/base/GameUIManager.h"

#include "engine/core/Entity.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/GameUILoadingManager.h"

bool GameUIManager::prepareOpen(const std::string& resPath, const std::shared_ptr<UIGameWindowCreateData>& createData) {
    if (isOpenedByPath(resPath)) return false;
    // Read before the new window opens, while the last window is still the one it will cover; a
    // previous window set by the caller is kept.
    if (createData && !createData->prevWindow) createData->prevWindow = getLastWindow<UIGameWindow>();
    return true;
}

engine::Transform* GameUIManager::instantiateScreenShotLogo() {
    auto* logo = ResourceManager::instance()->instantiate<engine::Entity>("ScreenShotLogo/ScreenShotLogo");
    return logo ? logo->transform() : nullptr;
}

bool GameUIManager::backLastWindow() {
    UIGameWindow* top = getLastWindow<UIGameWindow>();
    if (!top || top->isRun() || top->lockEscapeKey()) return false;
    top->back();
    return true;
}

bool GameUIManager::onBackKey() {
    if (!engine::ui::Input::backKeyDown()) return false;
    if (GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->loadingCount() > 0) return false;
    return backLastWindow();
}
