#pragma once
#include <map>
#include <span>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// A summon condition of a map; read by nothing in the game.
class NormalSummonRow : public TLib::TableRow {
public:
    int summonLinkId = 0;
    int conditionFishLinkId = 0;
    int maxConditionCount = 0;
    int mapId = 0;

    static const engine::json::Schema<NormalSummonRow>& schema();
};

class NormalSummonTable : public TLib::Table<NormalSummonRow> {
public:
    // The rows of one map in table order; empty for a map with no rows.
    std::span<NormalSummonRow* const> getMapByRowsEnumerator(int mapId) const;

protected:
    void loadDone() override;

private:
    std::map<int, std::vector<NormalSummonRow*>> m_mapByRows;
};
