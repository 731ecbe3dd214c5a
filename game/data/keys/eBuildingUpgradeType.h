#pragma once
// How a House, Farm or Marina row is upgraded: LevelUp shows the level, Change hides it.
// The numbers are stored in the data tables and save files: never renumber.
enum class eBuildingUpgradeType : int {
    LevelUp = 0,
    Change = 1,
};
