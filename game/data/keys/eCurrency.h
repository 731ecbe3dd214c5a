#pragma once
// Item id of gold.
// The numbers are stored in the data tables and save files: never renumber.
enum class eCurrency : int {
    Gold = 1,
};
