#pragma once
// How a shop entry or a costume is bought.
// The numbers are stored in the data tables and save files: never renumber.
enum class ePriceType : int {
    None = 0,
    Gold = 1,
    Ads = 2,
};
