/*
 * Describes a map row to the JSON code: the base row's schema first, then fifteen fields of its
 * own, each tied to the member of the same name.
 */
#include "game/data/tables/MapTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<MapRow>& MapRow::schema() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls rebuild nothing. The strings are the keys in the table data: a member
    // can be renamed freely, but a changed string no longer matches the data.
    static const auto s = engine::json::Schema<MapRow>()
                              .base(TLib::TableRow::schema())
                              .field("fishMapResId", &MapRow::fishMapResId)
                              .field("bgMapResId", &MapRow::bgMapResId)
                              .field("dayResId", &MapRow::dayResId)
                              .field("parallaxResId", &MapRow::parallaxResId)
                              .field("mapNameId", &MapRow::mapNameId)
                              .field("moveEnd", &MapRow::moveEnd)
                              .field("openConditionFishId", &MapRow::openConditionFishId)
                              .field("bgmResId", &MapRow::bgmResId)
                              .field("observeMapPathResId", &MapRow::observeMapPathResId)
                              .field("dayEvaluate", &MapRow::dayEvaluate)
                              .field("iconName", &MapRow::iconName)
                              .field("iconMiniName", &MapRow::iconMiniName)
                              .field("active", &MapRow::active)
                              .field("fishAddExp", &MapRow::fishAddExp)
                              .field("cutsceneLinkId", &MapRow::cutsceneLinkId);
    return s;
}
