#pragma once
// Item ids of the building materials.
// The numbers are stored in the data tables and save files: never renumber.
enum class eMaterial : int {
    Wood = 1001,
    Steel = 1002,
    Nail = 1003,
};
