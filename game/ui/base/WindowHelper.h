/*
 * A call goes from an opener through the private template open() to GameUIManager, and the window
 * pointer comes back the same way. The class has only static functions and constants, so it keeps
 * no state between calls. The return type tells how much a caller can do with a window: some
 * openers give the concrete class, others the base UIGameWindow. Callers should test the pointer
 * before using it.
 */
#pragma once
// The single entry for opening a game window: one opener per window, each
// setting that window's fixed options on the create data and leaving every
// other field as the caller set it. A window already open is not opened
// again (the request is dropped); a window whose template is missing is
// reported by the UI manager and the opener returns null.
#include <functional>
#include <memory>
#include <string>

#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UINotEnoughItemWindow.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/window/UIRefreshWindows.h"
#include "game/ui/window/UIToastWindow.h"

// Forward declarations are enough here because the openers only return pointers to these classes.
// A caller that uses their members must include their headers itself.
class UIMapWindow;
class UIPauseWindow;
class UIMoreGameWindow;

class WindowHelper {
public:
    // These three aliases take their value from eWindow, so a changed path is edited there once.
    static constexpr const char* kMessageWindow = eWindow::MessageWindow;
    static constexpr const char* kImageMessageWindow = eWindow::ImageMessageWindow;
    static constexpr const char* kUpdateMessageWindow = eWindow::UpdateMessageWindow;

    // Passing null is allowed in this and every other opener that takes create data. A non-null
    // object may be modified, so give each call its own object when options must not carry over.
    static UIMessageWindow* openMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData);
    static UIImageMessageWindow* openImageMessageWindow(std::shared_ptr<UIImageMessageWindowCreateData> createData);
    static UIGameWindow* openSuccessWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openChestOpenWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openChestWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openFishingUpgradeWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openOptionWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openFishInfoWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openSendAquariumWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UICarryWindow* openCarryWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIShopWindow* openShopWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIMapWindow* openMapWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIPauseWindow* openPauseWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openSellWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openAddSlotWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openReviewWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openBaitTipWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openFishFarmTipWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIMoreGameWindow* openMoreGameWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openScreenShotWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    // Needs the play window's own data type; a pointer to the general UIGameWindowCreateData does
    // not convert to it.
    static UIPlayWindow* openPlayWindow(std::shared_ptr<UIPlayWindowCreateData> createData);
    static UIFishFarmWindow* openFishFarmWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIHouseWindow* openHouseWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIMarinaWindow* openMarinaWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIFarmWindow* openFarmWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openAltarWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openAltarLevelUpWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openBuildingLevelUpWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIInventoryWindow* openInventoryWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openWorkReductionWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openCatalogWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIFishFarmSelectWindow* openFishFarmSelectWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIQuestWindow* openQuestWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openDecoWindow(std::shared_ptr<UIGameWindowCreateData> createData);
    static UIGameWindow* openPackageInfoWindow(std::shared_ptr<UIGameWindowCreateData> createData);

    // Put under the object tagged "LoadingCanvas", so that it shows above the loading screens.
    static UIMessageWindow* openUpdateMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData);

    // closeCallback and closeDelay can be left out from the right only: a custom delay needs the
    // callback argument too, if only as nullptr.
    static UIToastWindow* openToastWindow(std::string desc, TLib::Action closeCallback = nullptr,
                                          float closeDelay = 1.f);
    static UIImageToastWindow* openImageToastWindow(std::string desc, std::string spriteName,
                                                    TLib::Action closeCallback = nullptr, float closeDelay = 1.f);
    // The default delay is 1.5 here and 1 for the other toasts. Both trailing arguments overwrite
    // the matching fields of createData, even when they are left at their defaults.
    static UIAcquireToastWindow* openAcquireToastWindow(std::shared_ptr<UIAcquireToastWindowCreateData> createData,
                                                        TLib::Action closeCallback = nullptr, float closeDelay = 1.5f);
    static UICutSceneToastWindow* openCutSceneToastWindow(std::string title, std::string desc,
                                                          TLib::Action closeCallback = nullptr, float closeDelay = 1.f);
    // Also triggers a warning vibration, so callers need not add one.
    static UINotEnoughItemWindow* openNotEnoughItemWindow(std::string itemName);
    // The callback has no default, so a caller that wants none passes nullptr.
    static UIGameWindow* openObserveMapWindow(TLib::Action closeCallback);
    static UIGameWindow* openObserveSummonWindow(int summonTableId);

private:
    // W is named at each call because it appears only in the return type, while D is deduced from
    // the pointer. Nothing here ties a path to its window class, so a new opener must pair the two
    // correctly itself.
    template <class W, class D>
    static W* open(const char* path, std::shared_ptr<D> createData) {
        // Moves the shared pointer on instead of copying it and returns the manager's result
        // unchanged, null included.
        return GameUIManager::instance()->tryOpenWindow<W>(path, std::move(createData));
    }
};
