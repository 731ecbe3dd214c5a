#pragma once
// Timed buffs from food, fixed buffs from decorations.
// The numbers are stored in the data tables and save files: never renumber.
enum class eBuffCategory : int {
    Food = 0,
    Deco = 1,
};
