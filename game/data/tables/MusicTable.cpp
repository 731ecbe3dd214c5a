/*
 * Ties a music row's bgmNameId and resId to their JSON keys, after the fields of the base row.
 */
#include "game/data/tables/MusicTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<MusicRow>& MusicRow::schema() {
    static const auto s = engine::json::Schema<MusicRow>()
                              .base(TLib::TableRow::schema())
                              .field("bgmNameId", &MusicRow::bgmNameId)
                              .field("resId", &MusicRow::resId);
    return s;
}
