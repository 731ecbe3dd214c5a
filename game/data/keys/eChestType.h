#pragma once
// Chest kinds; also the Chest row ids.
// The numbers are stored in the data tables and save files: never renumber.
enum class eChestType : int {
    None = 0,
    NormalChestLevel1 = 1,
    NormalChestLevel2 = 2,
    NormalChestLevel3 = 3,
    NormalChestLevel4 = 4,
    RareChestLevel1 = 1001,
    RareChestLevel2 = 1002,
    RareChestLevel3 = 1003,
    RareChestLevel4 = 1004,
};
