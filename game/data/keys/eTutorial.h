#pragma once
// Tutorial row ids of the first step of each tutorial chain. The numbers, not the order, identify the rows (Fishing 205 stands before Move 202).
// The numbers are stored in the data tables and save files: never renumber.
enum class eTutorial : int {
    None = 0,
    First = 1,
    MakeBoat = 101,
    StartFishing = 201,
    Fishing = 205,
    Move = 202,
    Reeling = 301,
    Carry = 401,
    Upgrade = 501,
    UpgradeStart = 601,
    Exchange = 1001,
    FishFarm = 2001,
    Food = 3001,
    Costume = 4001,
    FishingItem = 5001,
    GoLand = 6001,
    Farm = 7001,
    FarmUpgrade = 8001,
    FarmAnimal = 9001,
    ProductSkip = 10001,
    GetEgg = 11001,
    FishFarmTip = 12001,
    Quest = 13001,
};
