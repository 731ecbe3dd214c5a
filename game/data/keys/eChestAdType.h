#pragma once
// How a chest at sea is taken: plainly or by watching an advert.
// The numbers are stored in the data tables and save files: never renumber.
enum class eChestAdType : int {
    None = 0,
    Normal = 1,
    Ads = 2,
};
