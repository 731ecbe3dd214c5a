#pragma once
// Platform of an advert unit.
// The numbers are stored in the data tables and save files: never renumber.
enum class eDevice : int {
    None = 0,
    Android = 1,
    IOS = 2,
};
