#pragma once
// Kinds of Reward rows.
// The numbers are stored in the data tables and save files: never renumber.
enum class eRewardType : int {
    None = 0,
    Item = 2,
    Package = 3,
};
