// The windows the refresh messages and the message openers reach; each
// full-screen, under its resource path.
#include "engine/scene/Templates.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UIRefreshWindows.h"

namespace {
template <class W>
engine::TemplateFn window(const char* name) {
    return [name](engine::TemplateBuilder& b) { b.root(name).fullScreen().add<W>(); };
}
}  // namespace

WM_TEMPLATE(UICarryWindow::kPath, window<UICarryWindow>("UICarryWindow"));
WM_TEMPLATE(UIMarinaWindow::kPath, window<UIMarinaWindow>("UIMarinaWindow"));
WM_TEMPLATE(UIHouseWindow::kPath, window<UIHouseWindow>("UIHouseWindow"));
WM_TEMPLATE(UIFarmWindow::kPath, window<UIFarmWindow>("UIFarmWindow"));
WM_TEMPLATE(UIInventoryWindow::kPath, window<UIInventoryWindow>("UIInventoryWindow"));
WM_TEMPLATE(UIFishFarmWindow::kPath, window<UIFishFarmWindow>("UIFishFarmWindow"));
WM_TEMPLATE(UIFishFarmSelectWindow::kPath, window<UIFishFarmSelectWindow>("UIFishFarmSelectWindow"));
WM_TEMPLATE(UIQuestWindow::kPath, window<UIQuestWindow>("UIQuestWindow"));
WM_TEMPLATE(UIShopWindow::kPath, window<UIShopWindow>("UIShopWindow"));
WM_TEMPLATE(WindowHelper::kMessageWindow, window<UIMessageWindow>("UIMessageWindow"));
WM_TEMPLATE(WindowHelper::kImageMessageWindow, window<UIImageMessageWindow>("UIImageMessageWindow"));
WM_TEMPLATE(WindowHelper::kUpdateMessageWindow, window<UIUpdateMessageWindow>("UIUpdateMessageWindow"));
