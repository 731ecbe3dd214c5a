#pragma once
// Advert purposes; also the AdsSystem row ids.
// The numbers are stored in the data tables and save files: never renumber.
enum class eAdsSystem : int {
    None = 0,
    OpenRareChest = 1,
    FishingSuccess = 2,
    FishFarmFeed = 3,
    MoveLand = 4,
    FreeCharacter = 5,
    FarmItemReduction = 6,
    FishFarmChest = 7,
    GearUpgrade = 8,
};
