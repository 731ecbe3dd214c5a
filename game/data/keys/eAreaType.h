#pragma once
// Area of the area title and the play states.
// The numbers are stored in the data tables and save files: never renumber.
enum class eAreaType : int {
    Land = 0,
    Sea = 1,
    FishFarm = 2,
};
