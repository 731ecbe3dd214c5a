#include "game/data/tables/MarinaTable.h"

const engine::json::Schema<MarinaRow>& MarinaRow::schema() {
    static const auto s = engine::json::Schema<MarinaRow>()
                              .base(BuildingRow::schema())
                              .field("cutsceneLinkId", &MarinaRow::cutsceneLinkId);
    return s;
}
