/*
 * Reads the level rows and indexes them by level once the table is loaded. getRowByLevel() answers
 * from that index, so it finds nothing before loadDone() has run.
 */
#include "game/data/tables/AltarTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<AltarRow>& AltarRow::schema() {
    static const auto s = engine::json::Schema<AltarRow>()
                              .base(TLib::TableRow::schema())
                              .field("level", &AltarRow::level)
                              .field("nextId", &AltarRow::nextId)
                              .field("needExp", &AltarRow::needExp)
                              .field("unlockLinkIds", &AltarRow::unlockLinkIds)
                              .field("cutsceneLinkId", &AltarRow::cutsceneLinkId);
    return s;
}

void AltarTable::loadDone() {
    // emplace leaves an existing key alone, so without this clear a second load would keep
    // pointers to the earlier rows.
    m_rowsByLevel.clear();
    // Two rows of one level are a data error; the first in the file stays.
    for (const auto& [id, row] : rows()) m_rowsByLevel.emplace(row->level, row.get());
}

AltarRow* AltarTable::getRowByLevel(int level) const {
    auto it = m_rowsByLevel.find(level);
    return it == m_rowsByLevel.end() ? nullptr : it->second;
}
