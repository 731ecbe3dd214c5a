#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eItemType.h"

// One row per item; the id is the item id used everywhere (gold is 1).
class TotalItemRow : public TLib::TableRow {
public:
    int nameId = 0;
    int descId = 0;
    eItemType type{};
    int typeNameId = 0;
    int maxCount = 0;
    int defaultCount = 0;
    std::string iconName;
    int getSoundResId = 0;
    int useSoundResId = 0;

    static const engine::json::Schema<TotalItemRow>& schema();
};

class TotalItemTable : public TLib::Table<TotalItemRow> {};
