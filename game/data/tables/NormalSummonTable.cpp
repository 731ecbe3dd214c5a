/*
 * Binds the summon rows to JSON and groups them by mapId once a load is done, so one map's rows
 * are found without scanning the table.
 */
#include "game/data/tables/NormalSummonTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<NormalSummonRow>& NormalSummonRow::schema() {
    static const auto s = engine::json::Schema<NormalSummonRow>()
                              .base(TLib::TableRow::schema())
                              .field("summonLinkId", &NormalSummonRow::summonLinkId)
                              .field("conditionFishLinkId", &NormalSummonRow::conditionFishLinkId)
                              .field("maxConditionCount", &NormalSummonRow::maxConditionCount)
                              .field("mapId", &NormalSummonRow::mapId);
    return s;
}

void NormalSummonTable::loadDone() {
    // Pointers from an earlier load must go first, or a reload would add to them.
    m_mapByRows.clear();
    // The index only borrows the rows; the table keeps owning them.
    for (const auto& [id, row] : rows()) m_mapByRows[row->mapId].push_back(row.get());
}

std::span<NormalSummonRow* const> NormalSummonTable::getMapByRowsEnumerator(int mapId) const {
    auto it = m_mapByRows.find(mapId);
    if (it == m_mapByRows.end()) return {};
    // The span views the stored vector, so it must not be kept across another load.
    return it->second;
}
