/*
 * Holds one constant for each window that WindowHelper opens. A path is made of a folder and a
 * template name, without a file extension, and the name is the constant's own with UI in front:
 * ShopWindow gives UIShopWindow. The folder usually repeats that name. The constants are C
 * strings, so comparing two with == compares addresses; compare the text instead, for example
 * through std::string_view.
 */
#pragma once
// The resource paths of the game's window templates.

class eWindow {
public:
    // WindowHelper repeats this constant, ImageMessageWindow and UpdateMessageWindow under its own
    // names, so renaming one of them affects that header too.
    static constexpr const char* MessageWindow = "UI/Window/UIMessageWindow/UIMessageWindow";
    static constexpr const char* ImageMessageWindow = "UI/Window/UIImageMessageWindow/UIImageMessageWindow";
    static constexpr const char* SuccessWindow = "UI/Window/UISuccessWindow/UISuccessWindow";
    // Easy to confuse with ChestWindow on the next line; the two openers set different options.
    static constexpr const char* ChestOpenWindow = "UI/Window/UIChestOpenWindow/UIChestOpenWindow";
    static constexpr const char* ChestWindow = "UI/Window/UIChestWindow/UIChestWindow";
    static constexpr const char* FishingUpgradeWindow = "UI/Window/UIFishingUpgradeWindow/UIFishingUpgradeWindow";
    static constexpr const char* OptionWindow = "UI/Window/UIOptionWindow/UIOptionWindow";
    static constexpr const char* FishInfoWindow = "UI/Window/UIFishInfoWindow/UIFishInfoWindow";
    static constexpr const char* SendAquariumWindow = "UI/Window/UISendAquariumWindow/UISendAquariumWindow";
    static constexpr const char* CarryWindow = "UI/Window/UICarryWindow/UICarryWindow";
    static constexpr const char* ShopWindow = "UI/Window/UIShopWindow/UIShopWindow";
    static constexpr const char* MapWindow = "UI/Window/UIMapWindow/UIMapWindow";
    static constexpr const char* PauseWindow = "UI/Window/UIPauseWindow/UIPauseWindow";
    static constexpr const char* ToastWindow = "UI/Window/UIToastWindow/UIToastWindow";
    // This and the next two share the folder of the plain toast, so the folder cannot be derived
    // from the constant's name.
    static constexpr const char* ImageToastWindow = "UI/Window/UIToastWindow/UIImageToastWindow";
    static constexpr const char* AcquireToastWindow = "UI/Window/UIToastWindow/UIAcquireToastWindow";
    static constexpr const char* CutSceneToastWindow = "UI/Window/UIToastWindow/UICutSceneToastWindow";
    static constexpr const char* SellWindow = "UI/Window/UISellWindow/UISellWindow";
    static constexpr const char* AddSlotWindow = "UI/Window/UIAddSlotWindow/UIAddSlotWindow";
    static constexpr const char* ReviewWindow = "UI/Window/UIReviewWindow/UIReviewWindow";
    // Has a folder and template of its own, although it opens the same window class as
    // MessageWindow.
    static constexpr const char* UpdateMessageWindow = "UI/Window/UIUpdateMessageWindow/UIUpdateMessageWindow";
    static constexpr const char* NotEnoughItemWindow = "UI/Window/UINotEnoughItemWindow/UINotEnoughItemWindow";
    static constexpr const char* BaitTipWindow = "UI/Window/UIBaitTipWindow/UIBaitTipWindow";
    // Opened as the base UIGameWindow, as is ObserveSummonWindow.
    static constexpr const char* ObserveMapWindow = "UI/Window/UIObserveMapWindow/UIObserveMapWindow";
    static constexpr const char* FishFarmTipWindow = "UI/Window/UIFishFarmTipWindow/UIFishFarmTipWindow";
    static constexpr const char* MoreGameWindow = "UI/Window/UIMoreGameWindow/UIMoreGameWindow";
    static constexpr const char* ObserveSummonWindow = "UI/Window/UIObserveSummonWindow/UIObserveSummonWindow";
    static constexpr const char* ScreenShotWindow = "UI/Window/UIScreenShotWindow/UIScreenShotWindow";
    // This one and FishFarmWindow are opened with isMainWindow set.
    static constexpr const char* PlayWindow = "UI/Window/UIPlayWindow/UIPlayWindow";
    static constexpr const char* FishFarmWindow = "UI/Window/UIFishFarmWindow/UIFishFarmWindow";
    static constexpr const char* HouseWindow = "UI/Window/UIHouseWindow/UIHouseWindow";
    static constexpr const char* MarinaWindow = "UI/Window/UIMarinaWindow/UIMarinaWindow";
    static constexpr const char* FarmWindow = "UI/Window/UIFarmWindow/UIFarmWindow";
    static constexpr const char* AltarWindow = "UI/Window/UIAltarWindow/UIAltarWindow";
    // A separate template from AltarWindow, with its own opener; BuildingLevelUpWindow is a third
    // one.
    static constexpr const char* AltarLevelUpWindow = "UI/Window/UIAltarLevelUpWindow/UIAltarLevelUpWindow";
    static constexpr const char* BuildingLevelUpWindow = "UI/Window/UIBuildingLevelUpWindow/UIBuildingLevelUpWindow";
    static constexpr const char* InventoryWindow = "UI/Window/UIInventoryWindow/UIInventoryWindow";
    static constexpr const char* WorkReductionWindow = "UI/Window/UIWorkReductionWindow/UIWorkReductionWindow";
    static constexpr const char* CatalogWindow = "UI/Window/UICatalogWindow/UICatalogWindow";
    static constexpr const char* FishFarmSelectWindow = "UI/Window/UIFishFarmSelectWindow/UIFishFarmSelectWindow";
    static constexpr const char* QuestWindow = "UI/Window/UIQuestWindow/UIQuestWindow";
    static constexpr const char* DecoWindow = "UI/Window/UIDecoWindow/UIDecoWindow";
    // A new window needs a constant here and an opener in WindowHelper that pairs it with its
    // class.
    static constexpr const char* PackageInfoWindow = "UI/Window/UIPackageInfoWindow/UIPackageInfoWindow";
};
