/*
 * Holds the fixed texts that name analytics events, their parameters and values, and the user
 * properties with their band labels. There is no logic here: the structs are scopes for constants,
 * and a sender passes the chosen text on as a name or value. FirebaseAnalytics picks from the band
 * labels in levelLabel() and runeLabel() and uses UserRune for the gold property. The members are
 * static constexpr, hence implicitly inline since C++17, so the header can be included in many
 * source files without separate definitions.
 */
#pragma once
// The game's analytics vocabulary. A name ending in '_' is a prefix: the
// sender appends a number ("EventCatalogFish_Id_" + fish id).

struct eAnalyticsEvent {
    static constexpr const char* EventAds = "EventAds";
    static constexpr const char* EventTutorialSkip_Id_ = "EventTutorialSkip_Id_";
    static constexpr const char* EventTutorialComplete_Id_ = "EventTutorialComplete_Id_";
    // No trailing '_', so this is a whole name and takes no number, unlike the two tutorial
    // prefixes above.
    static constexpr const char* EventTutorialAllComplete = "EventTutorialAllComplete";
    static constexpr const char* EventCatalogFish_Id_ = "EventCatalogFish_Id_";
    static constexpr const char* EventCrossApp = "EventCrossApp";
    static constexpr const char* EventBuildHouse_Id_ = "EventBuildHouse_Id_";
    static constexpr const char* EventBuildFarm_Id_ = "EventBuildFarm_Id_";
    static constexpr const char* EventBuildMarina_Id_ = "EventBuildMarina_Id_";
    static constexpr const char* EventIngredient = "EventIngredient";
    static constexpr const char* EventExchange = "EventExchange";
    static constexpr const char* EventBoat = "EventBoat";
    static constexpr const char* EventCostume = "EventCostume";
    static constexpr const char* EventFood = "EventFood";
    static constexpr const char* EventDeco = "EventDeco";
    static constexpr const char* EventEntryMap_Id_ = "EventEntryMap_Id_";
    static constexpr const char* EventEquipment = "EventEquipment";
    static constexpr const char* EventBaitChange = "EventBaitChange";
    static constexpr const char* EventFarmAnimal = "EventFarmAnimal";
    // A prefix too, though without the "Id_" part that the other prefixes of this struct carry.
    static constexpr const char* EventFishFarm_ = "EventFishFarm_";
};

struct eAnalyticsParameter {
    static constexpr const char* AdsReward = "AdsReward";
    static constexpr const char* GetIngredient = "GetIngredient";
    static constexpr const char* GetMaterial = "GetMaterial";
    static constexpr const char* MakeBoat = "MakeBoat";
    static constexpr const char* BuyCostume = "BuyCostume";
    static constexpr const char* EatFood = "EatFood";
    static constexpr const char* GetDeco = "GetDeco";
    static constexpr const char* MakeEquipment = "MakeEquipment";
    static constexpr const char* ChangeFishGrade = "ChangeFishGrade";
    static constexpr const char* BreedAnimal = "BreedAnimal";
    static constexpr const char* FishFarmSlot = "FishFarmSlot";
    static constexpr const char* FishFarmChestOpen = "FishFarmChestOpen";
};

// Mixes prefixes and whole values: only the texts that end in '_' take a number, so look at the
// text before appending one.
struct eAnalyticsParameterValue {
    static constexpr const char* Id_ = "Id_";
    // The constant's name lacks the '_' but its text has it, so this is a prefix as well.
    static constexpr const char* Index = "Index_";
    static constexpr const char* AdsRareChestOpen = "AdsRareChestOpen";
    static constexpr const char* AdsFishFarmFeed = "AdsFishFarmFeed";
    static constexpr const char* AdsGetCostume_Id_ = "AdsGetCostume_Id_";
    static constexpr const char* AdsSkipWorkTime_Chicken = "AdsSkipWorkTime_Chicken";
    static constexpr const char* AdsSkipWorkTime_Pig = "AdsSkipWorkTime_Pig";
    static constexpr const char* AdsSkipWorkTime_Cow = "AdsSkipWorkTime_Cow";
    static constexpr const char* Egg = "Egg";
    static constexpr const char* Pork = "Pork";
    static constexpr const char* Milk = "Milk";
    static constexpr const char* Wood = "Wood";
    static constexpr const char* Steel = "Steel";
    static constexpr const char* Nail = "Nail";
    static constexpr const char* Grade_ = "Grade_";
};

struct eAnalyticsUserPropertyName {
    // The constant says Rune while the text says gold. setUserPropertyRune() sends this text, so
    // changing it would set a different property at the service.
    static constexpr const char* UserRune = "User_Gold";
    static constexpr const char* UserRodLevel = "User_Rod";
    static constexpr const char* UserReelLevel = "User_Reel";
    static constexpr const char* UserFishLineLevel = "User_FishLine";
    static constexpr const char* UserAltarLevel = "User_Altar";
};

// Band labels of the user properties: gold ("Rune") and levels.
struct eAnalyticsUserProperty {
    // The number in a Rune_ name is the band's inclusive upper limit and must agree with the table
    // in runeLabel(): 1000 falls here, 1001 in the next band.
    static constexpr const char* Rune_1000 = "0 ~ 1000";
    static constexpr const char* Rune_5000 = "1001 ~ 5000";
    static constexpr const char* Rune_10000 = "5001 ~ 10000";
    static constexpr const char* Rune_30000 = "10001 ~ 30000";
    static constexpr const char* Rune_50000 = "30001 ~ 50000";
    static constexpr const char* Rune_70000 = "50001 ~ 70000";
    static constexpr const char* Rune_100000 = "70001 ~ 100000";
    static constexpr const char* Rune_200000 = "100001 ~ 200000";
    // Has no upper limit; runeLabel() falls back to it when no band fits, so 200001 is the first
    // amount to get it.
    static constexpr const char* Rune_200000Plus = "200001 ~";
    // The lowest level label: levelLabel() answers levels below 2 with an empty string.
    static constexpr const char* Level_2 = "2 ~ 2";
    static constexpr const char* Level_3 = "3 ~ 3";
    static constexpr const char* Level_4 = "4 ~ 4";
    static constexpr const char* Level_5 = "5 ~ 5";
    static constexpr const char* Level_6 = "6 ~ 6";
    // From here on a label spans several levels and the constant is named after the highest: 7 and
    // 8 both map to Level_8.
    static constexpr const char* Level_8 = "7 ~ 8";
    static constexpr const char* Level_10 = "9 ~ 10";
    static constexpr const char* Level_15 = "11 ~ 15";
    static constexpr const char* Level_20 = "16 ~ 20";
    static constexpr const char* Level_30 = "21 ~ 30";
    static constexpr const char* Level_40 = "31 ~ 40";
    static constexpr const char* Level_50 = "41 ~ 50";
    static constexpr const char* Level_60 = "51 ~ 60";
};
