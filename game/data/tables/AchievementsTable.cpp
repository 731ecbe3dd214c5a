/*
 * Maps the JSON members of an achievement row to its fields, on top of those TableRow describes.
 * The schema is built on the first call and shared afterwards.
 */
#include "game/data/tables/AchievementsTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<AchievementsRow>& AchievementsRow::schema() {
    static const auto s = engine::json::Schema<AchievementsRow>()
                              .base(TLib::TableRow::schema())
                              .field("achievementType", &AchievementsRow::achievementType)
                              .field("value", &AchievementsRow::value)
                              .field("achievementId", &AchievementsRow::achievementId);
    return s;
}
