/*
 * Each opener prepares a create data object, overwrites the options its window needs and passes it
 * with a path from eWindow to open(), which hands both to the UI manager. Openers that take create
 * data accept null and start from a default-constructed object. Otherwise they write into the
 * caller's own object, so a caller that keeps its pointer sees the changes. Options are set before
 * std::move, because the local pointer is empty afterwards. Two openers act after the open call:
 * openUpdateMessageWindow moves the window to another parent and openNotEnoughItemWindow triggers
 * a vibration.
 */
#include "game/ui/base/WindowHelper.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/ui/catch/UIObserveMapWindow.h"
#include "game/ui/map/UIMapWindow.h"
#include "game/ui/pause/UIMoreGameWindow.h"
#include "game/ui/pause/UIPauseWindow.h"
#include "services/vibration/VibrationManager.h"

// Sets no option, so a null argument gives a window with the defaults of
// UIMessageWindowCreateData. openUpdateMessageWindow uses the same window class and data type but
// a different template path and parent.
UIMessageWindow* WindowHelper::openMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIMessageWindowCreateData>();
    return open<UIMessageWindow>(eWindow::MessageWindow, std::move(createData));
}

// The fallback object must be of this data type, not the plain message one, because open() deduces
// its data type from the pointer it gets.
UIImageMessageWindow* WindowHelper::openImageMessageWindow(std::shared_ptr<UIImageMessageWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIImageMessageWindowCreateData>();
    return open<UIImageMessageWindow>(eWindow::ImageMessageWindow, std::move(createData));
}

// The two values here win over the caller's: data that arrives with lockEscapeKey false leaves
// with true. Other options, such as useBlur, pass through as they came.
UIGameWindow* WindowHelper::openSuccessWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->lockEscapeKey = true;
    createData->useTouchBlockEvent = false;
    return open<UIGameWindow>(eWindow::SuccessWindow, std::move(createData));
}

// Sets all four options, so what the caller put in them has no effect. It is a different template
// from openChestWindow, which leaves lockEscapeKey and useTouchBlockEvent to the caller.
UIGameWindow* WindowHelper::openChestOpenWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->isAlwaysOnMemory = true;
    createData->useBlur = true;
    createData->lockEscapeKey = true;
    return open<UIGameWindow>(eWindow::ChestOpenWindow, std::move(createData));
}

// Sets the same two values as openFishingUpgradeWindow and openCatalogWindow. useTouchBlockEvent
// is not touched, so the caller's value or the default of the data type decides it.
UIGameWindow* WindowHelper::openChestWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIGameWindow>(eWindow::ChestWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openFishingUpgradeWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIGameWindow>(eWindow::FishingUpgradeWindow, std::move(createData));
}

// Only useBlur is fixed. Data reused from an earlier opener keeps what that opener wrote: after
// openChestWindow, isAlwaysOnMemory would still be true here.
UIGameWindow* WindowHelper::openOptionWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::OptionWindow, std::move(createData));
}

// No option is fixed here, as in openSendAquariumWindow, openSellWindow, openAddSlotWindow and
// openReviewWindow. The data reaches the manager exactly as the caller filled it, or with its
// defaults when null.
UIGameWindow* WindowHelper::openFishInfoWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    return open<UIGameWindow>(eWindow::FishInfoWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openSendAquariumWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    return open<UIGameWindow>(eWindow::SendAquariumWindow, std::move(createData));
}

// Fixes the same pair as openScreenShotWindow and leaves isAlwaysOnMemory to the caller, unlike
// the shop group below.
UICarryWindow* WindowHelper::openCarryWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    return open<UICarryWindow>(eWindow::CarryWindow, std::move(createData));
}

// The map, house, marina, farm and inventory openers set the same three values. A change meant for
// the whole group has to be repeated in all six.
UIShopWindow* WindowHelper::openShopWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIShopWindow>(eWindow::ShopWindow, std::move(createData));
}

// UIMapWindow is only forward declared in the header, so this opener relies on the full definition
// included above.
UIMapWindow* WindowHelper::openMapWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIMapWindow>(eWindow::MapWindow, std::move(createData));
}

// Sets the same two values as openSuccessWindow. useBlur and isAlwaysOnMemory stay with the
// caller.
UIPauseWindow* WindowHelper::openPauseWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->lockEscapeKey = true;
    createData->useTouchBlockEvent = false;
    return open<UIPauseWindow>(eWindow::PauseWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openSellWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    return open<UIGameWindow>(eWindow::SellWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openAddSlotWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    return open<UIGameWindow>(eWindow::AddSlotWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openReviewWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    return open<UIGameWindow>(eWindow::ReviewWindow, std::move(createData));
}

// useBlur is written even though it is false, so data that arrives with it set to true is still
// opened without it. openFishFarmTipWindow sets the opposite value.
UIGameWindow* WindowHelper::openBaitTipWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = false;
    return open<UIGameWindow>(eWindow::BaitTipWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openFishFarmTipWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::FishFarmTipWindow, std::move(createData));
}

// Fixes useTouchBlockEvent alone; blur, memory and escape key options come from the data.
UIMoreGameWindow* WindowHelper::openMoreGameWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    return open<UIMoreGameWindow>(eWindow::MoreGameWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openScreenShotWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::ScreenShotWindow, std::move(createData));
}

// Takes its own data type, so the fallback is a UIPlayWindowCreateData. This opener and
// openFishFarmWindow are the two that set isMainWindow; the others leave that field as it came.
UIPlayWindow* WindowHelper::openPlayWindow(std::shared_ptr<UIPlayWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIPlayWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->isMainWindow = true;
    createData->isAlwaysOnMemory = true;
    return open<UIPlayWindow>(eWindow::PlayWindow, std::move(createData));
}

// Sets the same three values as openPlayWindow, on the general data type. useBlur is left alone,
// unlike in the building windows that follow.
UIFishFarmWindow* WindowHelper::openFishFarmWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->isMainWindow = true;
    createData->isAlwaysOnMemory = true;
    return open<UIFishFarmWindow>(eWindow::FishFarmWindow, std::move(createData));
}

UIHouseWindow* WindowHelper::openHouseWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIHouseWindow>(eWindow::HouseWindow, std::move(createData));
}

UIMarinaWindow* WindowHelper::openMarinaWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIMarinaWindow>(eWindow::MarinaWindow, std::move(createData));
}

UIFarmWindow* WindowHelper::openFarmWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIFarmWindow>(eWindow::FarmWindow, std::move(createData));
}

// isAlwaysOnMemory is forced to false, which matters for data that arrives with true, for example
// after use with openShopWindow. Seven more openers fix this same pair: altar level up, building
// level up, work reduction, fish farm select, quest, deco and package info.
UIGameWindow* WindowHelper::openAltarWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::AltarWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openAltarLevelUpWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::AltarLevelUpWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openBuildingLevelUpWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::BuildingLevelUpWindow, std::move(createData));
}

// Belongs to the shop group, although it stands among openers that force isAlwaysOnMemory to
// false. Here it is true.
UIInventoryWindow* WindowHelper::openInventoryWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useTouchBlockEvent = false;
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIInventoryWindow>(eWindow::InventoryWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openWorkReductionWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::WorkReductionWindow, std::move(createData));
}

// Keeps isAlwaysOnMemory true, in contrast to the openers on either side of it. useTouchBlockEvent
// is left as passed.
UIGameWindow* WindowHelper::openCatalogWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->useBlur = true;
    createData->isAlwaysOnMemory = true;
    return open<UIGameWindow>(eWindow::CatalogWindow, std::move(createData));
}

// Returns the concrete window class, so the caller can use its own methods without a cast. The
// options are those of the altar group.
UIFishFarmSelectWindow* WindowHelper::openFishFarmSelectWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIFishFarmSelectWindow>(eWindow::FishFarmSelectWindow, std::move(createData));
}

UIQuestWindow* WindowHelper::openQuestWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIQuestWindow>(eWindow::QuestWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openDecoWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::DecoWindow, std::move(createData));
}

UIGameWindow* WindowHelper::openPackageInfoWindow(std::shared_ptr<UIGameWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIGameWindowCreateData>();
    createData->isAlwaysOnMemory = false;
    createData->useBlur = true;
    return open<UIGameWindow>(eWindow::PackageInfoWindow, std::move(createData));
}

// Opens the window as usual and then moves it under the tagged canvas. The result is null only
// when the open call itself gave null; a missing canvas still returns the window.
UIMessageWindow* WindowHelper::openUpdateMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData) {
    if (!createData) createData = std::make_shared<UIMessageWindowCreateData>();
    auto* window = open<UIMessageWindow>(eWindow::UpdateMessageWindow, std::move(createData));
    // Everything below uses the window, so a failed open has to leave here.
    if (!window) return nullptr;
    engine::Entity* canvas = engine::findWithTag("LoadingCanvas");
    // Without the canvas the window stays open under the parent the manager gave it, and its
    // layout is not reset. The error log is the only sign of this.
    if (!canvas) {
        TLib::Console::error("Failed find tag {0}", "LoadingCanvas");
        return window;
    }
    // The parent is changed before the layout is written, because the size, position and scale
    // below are relative to the parent.
    window->entity()->setParent(canvas, false);
    if (auto* rect = window->entity()->transformAs<engine::ui::RectTransform>()) {
        // With anchors stretched to the parent's edges, a zero size delta gives the parent's size:
        // a 1080 by 1920 canvas gives a 1080 by 1920 window. The zero position leaves no offset
        // from the anchors.
        rect->setSizeDelta({0, 0});
        rect->setAnchoredPosition({0, 0});
    }
    // Done outside the rect check, so the scale is reset even when the transform is not a
    // RectTransform.
    window->transform()->setLocalScale({1, 1, 1});
    return window;
}

// Builds new data on each call, so nothing carries over from an earlier toast. The text and
// callback are taken by value and moved on, and closeDelay is passed without a range check.
UIToastWindow* WindowHelper::openToastWindow(std::string desc, TLib::Action closeCallback, float closeDelay) {
    auto data = std::make_shared<UIToastWindowCreateData>();
    data->desc = std::move(desc);
    data->closeCallback = std::move(closeCallback);
    data->closeDelay = closeDelay;
    return open<UIToastWindow>(eWindow::ToastWindow, std::move(data));
}

// Works like openToastWindow with a sprite name added. The name is not checked here, so an empty
// or unknown one goes on to the window.
UIImageToastWindow* WindowHelper::openImageToastWindow(std::string desc, std::string spriteName,
                                                       TLib::Action closeCallback, float closeDelay) {
    auto data = std::make_shared<UIImageToastWindowCreateData>();
    data->desc = std::move(desc);
    data->spriteName = std::move(spriteName);
    data->closeCallback = std::move(closeCallback);
    data->closeDelay = closeDelay;
    return open<UIImageToastWindow>(eWindow::ImageToastWindow, std::move(data));
}

// Unlike the other toasts it takes create data, yet the two separate arguments win over the fields
// in it. With both left at their defaults, data holding closeDelay 3 leaves with 1.5 and its
// closeCallback is replaced by an empty one.
UIAcquireToastWindow* WindowHelper::openAcquireToastWindow(std::shared_ptr<UIAcquireToastWindowCreateData> createData,
                                                           TLib::Action closeCallback, float closeDelay) {
    if (!createData) createData = std::make_shared<UIAcquireToastWindowCreateData>();
    createData->closeDelay = closeDelay;
    createData->closeCallback = std::move(closeCallback);
    // Any text the caller put in desc is dropped, and in the caller's own object too, since the
    // data is shared.
    createData->desc.clear();
    return open<UIAcquireToastWindow>(eWindow::AcquireToastWindow, std::move(createData));
}

// The title comes first and the description second. Both are plain strings, so swapped arguments
// would still compile.
UICutSceneToastWindow* WindowHelper::openCutSceneToastWindow(std::string title, std::string desc,
                                                             TLib::Action closeCallback, float closeDelay) {
    auto data = std::make_shared<UICutSceneToastWindowCreateData>();
    data->title = std::move(title);
    data->desc = std::move(desc);
    data->closeCallback = std::move(closeCallback);
    data->closeDelay = closeDelay;
    return open<UICutSceneToastWindow>(eWindow::CutSceneToastWindow, std::move(data));
}

// Takes only the item name. The data is built here, so useBlur is false whatever the default of
// the data type is.
UINotEnoughItemWindow* WindowHelper::openNotEnoughItemWindow(std::string itemName) {
    auto data = std::make_shared<UINotEnoughItemWindowCreateData>();
    data->itemName = std::move(itemName);
    data->useBlur = false;
    auto* window = open<UINotEnoughItemWindow>(eWindow::NotEnoughItemWindow, std::move(data));
    // Runs after the open call without looking at its result, so the warning vibration is
    // triggered even when the window pointer is null.
    VibrationManager::triggerWarning();
    return window;
}

// The caller chooses only the callback; the three options are fixed on new data. The window is
// returned as the base UIGameWindow, so a caller that needs the concrete class must cast.
UIGameWindow* WindowHelper::openObserveMapWindow(TLib::Action closeCallback) {
    auto data = std::make_shared<UIGameWindowCreateData>();
    data->closeCallback = std::move(closeCallback);
    data->useTouchBlockEvent = false;
    data->useBlur = false;
    data->lockEscapeKey = true;
    return open<UIGameWindow>(eWindow::ObserveMapWindow, std::move(data));
}

// The table id travels in a data type of its own, while the window comes back as the base class.
// useBlur is not set, unlike in openObserveMapWindow.
UIGameWindow* WindowHelper::openObserveSummonWindow(int summonTableId) {
    auto data = std::make_shared<UIObserveSummonWindowCreateData>();
    // The id is stored unchecked; whether it exists in a table is not tested before the window
    // opens.
    data->summonTableId = summonTableId;
    data->lockEscapeKey = true;
    data->useTouchBlockEvent = false;
    return open<UIGameWindow>(eWindow::ObserveSummonWindow, std::move(data));
}
