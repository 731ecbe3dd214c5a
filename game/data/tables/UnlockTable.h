#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eUnlockType.h"

// A note on what an upgrade or a level opens.
class UnlockRow : public TLib::TableRow {
public:
    eUnlockType unlockType{};
    int unlockArg = 0;
    int unlockStringId = 0;

    static const engine::json::Schema<UnlockRow>& schema();
};

class UnlockTable : public TLib::Table<UnlockRow> {};
