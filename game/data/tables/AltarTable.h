#pragma once
#include <map>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per player level.
class AltarRow : public TLib::TableRow {
public:
    int level = 0;
    int nextId = 0;
    int needExp = 0;
    std::vector<int> unlockLinkIds;
    int cutsceneLinkId = 0;

    static const engine::json::Schema<AltarRow>& schema();
};

class AltarTable : public TLib::Table<AltarRow> {
public:
    // The row of that player level, or null when no row has it.
    AltarRow* getRowByLevel(int level) const;

protected:
    void loadDone() override;

private:
    std::map<int, AltarRow*> m_rowsByLevel;
};
