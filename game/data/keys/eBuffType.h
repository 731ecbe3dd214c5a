#pragma once
// Which value a buff raises or lowers.
// The numbers are stored in the data tables and save files: never renumber.
enum class eBuffType : int {
    FishGoldUp = 1,
    FarmCooltimeDown = 2,
    ExpUp = 3,
};
