#include "game/ui/base/WindowHelper.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/ui/base/GameUIManager.h"

UIMessageWindow* WindowHelper::openMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData) {
    return GameUIManager::instance()->openWindow<UIMessageWindow>(kMessageWindow, std::move(createData));
}

UIImageMessageWindow* WindowHelper::openImageMessageWindow(std::shared_ptr<UIImageMessageWindowCreateData> createData) {
    return GameUIManager::instance()->openWindow<UIImageMessageWindow>(kImageMessageWindow, std::move(createData));
}

UIUpdateMessageWindow* WindowHelper::openUpdateMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData) {
    auto* window = GameUIManager::instance()->openWindow<UIUpdateMessageWindow>(kUpdateMessageWindow, std::move(createData));
    if (!window) return nullptr;
    engine::Entity* canvas = engine::findWithTag("LoadingCanvas");
    if (!canvas) {
        TLib::Console::error("Failed find tag {0}", "LoadingCanvas");
        return window;
    }
    window->entity()->setParent(canvas, false);
    if (auto* rect = window->entity()->transformAs<engine::ui::RectTransform>()) {
        rect->setSizeDelta({0, 0});
        rect->setAnchoredPosition({0, 0});
    }
    window->transform()->setLocalScale({1, 1, 1});
    return window;
}
