#pragma once
// What a Fish row is.
// The numbers are stored in the data tables and save files: never renumber.
enum class eFishType : int {
    None = 0,
    Fish = 1,
    Deco = 2,
};
