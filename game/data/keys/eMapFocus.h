#pragma once
// Which area the play view shows.
// The numbers are stored in the data tables and save files: never renumber.
enum class eMapFocus : int {
    Land = 0,
    Fishing = 1,
    FishFarm = 2,
};
