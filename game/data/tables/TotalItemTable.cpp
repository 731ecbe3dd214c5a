/*
 * Describes an item row to the JSON code: the text ids, the item type, the counts, the icon and
 * the two sound ids, after the base row's fields.
 */
#include "game/data/tables/TotalItemTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<TotalItemRow>& TotalItemRow::schema() {
    // Built once, on the first call. A member added to the row stays at its default until it also
    // gets a field entry here.
    static const auto s = engine::json::Schema<TotalItemRow>()
                              .base(TLib::TableRow::schema())
                              .field("nameId", &TotalItemRow::nameId)
                              .field("descId", &TotalItemRow::descId)
                              .field("type", &TotalItemRow::type)
                              .field("typeNameId", &TotalItemRow::typeNameId)
                              .field("maxCount", &TotalItemRow::maxCount)
                              .field("defaultCount", &TotalItemRow::defaultCount)
                              .field("iconName", &TotalItemRow::iconName)
                              .field("getSoundResId", &TotalItemRow::getSoundResId)
                              .field("useSoundResId", &TotalItemRow::useSoundResId);
    return s;
}
