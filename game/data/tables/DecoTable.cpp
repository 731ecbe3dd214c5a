/*
 * Maps the JSON keys of a decoration row to its members, covering its looks and texts, its quest
 * goal and its links to a buff and a cut scene.
 */
#include "game/data/tables/DecoTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<DecoRow>& DecoRow::schema() {
    // The key strings are the data format. Renaming a member leaves the format as it is, while
    // changing a string needs the same change in the table data.
    static const auto s = engine::json::Schema<DecoRow>()
                              .base(TLib::TableRow::schema())
                              .field("active", &DecoRow::active)
                              .field("resId", &DecoRow::resId)
                              .field("spriteName", &DecoRow::spriteName)
                              .field("nameId", &DecoRow::nameId)
                              .field("descId", &DecoRow::descId)
                              .field("questTypeId", &DecoRow::questTypeId)
                              .field("needQuestValue", &DecoRow::needQuestValue)
                              .field("buffTypeLinkId", &DecoRow::buffTypeLinkId)
                              .field("cutsceneLinkId", &DecoRow::cutsceneLinkId);
    return s;
}
