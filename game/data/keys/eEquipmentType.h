#pragma once
// Equipment slots.
// The numbers are stored in the data tables and save files: never renumber.
enum class eEquipmentType : int {
    GuardBait = 1,
    HideBait = 2,
    GradeBait = 3,
    FishBait = 4,
    Sinker = 5,
};
