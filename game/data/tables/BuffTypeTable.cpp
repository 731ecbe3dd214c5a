/*
 * Maps the JSON members of a buff row to its fields. Each entry takes a pointer to member, so the
 * type declared in the row decides what kind of value is read: three enums, two floats, a text and
 * an integer.
 */
#include "game/data/tables/BuffTypeTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<BuffTypeRow>& BuffTypeRow::schema() {
    static const auto s = engine::json::Schema<BuffTypeRow>()
                              .base(TLib::TableRow::schema())
                              .field("buffType", &BuffTypeRow::buffType)
                              .field("buffCategory", &BuffTypeRow::buffCategory)
                              .field("buffValueType", &BuffTypeRow::buffValueType)
                              .field("buffValue", &BuffTypeRow::buffValue)
                              .field("buffDuration", &BuffTypeRow::buffDuration)
                              .field("iconName", &BuffTypeRow::iconName)
                              .field("descId", &BuffTypeRow::descId);
    return s;
}
