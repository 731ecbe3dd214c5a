#pragma once
// Which quest family a goal belongs to.
// The numbers are stored in the data tables and save files: never renumber.
enum class eQuestCategory : int {
    MainTrack = 0,
    Daily = 1,
    Deco = 2,
};
