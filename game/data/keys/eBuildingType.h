#pragma once
// The island's upgradable buildings.
// The numbers are stored in the data tables and save files: never renumber.
enum class eBuildingType : int {
    House = 0,
    Farm = 1,
    Marina = 2,
};
