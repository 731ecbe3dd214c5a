#pragma once
// What an Unlock row's note is about (stored in the Unlock table).
// The numbers are stored in the data tables and save files: never renumber.
enum class eUnlockType : int {
    HouseBuildByType = 0,
    FarmBuildByType = 1,
    MarinaBuildByType = 2,
    FarmAnimalbring = 3,
    FoodItemEatByType = 4,
    RodMaxLevelIncrease = 5,
    ReelMaxLevelIncrease = 6,
    FishingLineMaxLevelIncrease = 7,
    BoatMakeByType = 8,
    FishingGearUpgrade = 9,
};
