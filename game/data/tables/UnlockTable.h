#pragma once
#include "engine/json/Schema.h"
#include "framework/core/Table.h"
#include "framework/core/TableRow.h"
#include "game/data/eUnlockType.h"

// A note on what an upgrade or a level opens.
class UnlockRow : public TLib::TableRow {
public:
    eUnlockType unlockType{};
    int unlockArg = 0;
    int unlockStringId = 0;

    static const engine::json::Schema<UnlockRow>& schema();
};

class UnlockTable : public TLib::Table<UnlockRow> {};
