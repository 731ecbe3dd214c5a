#pragma once
// Goal kinds of Achievements rows.
// The numbers are stored in the data tables and save files: never renumber.
enum class AchievementType : int {
    GetFish = 0,
    HouseBuildByType = 1,
    FarmBuildByType = 2,
    MarinaBuildByType = 3,
};
