/*
 * Declares the buff row and its table, which inherits its whole behaviour from TLib::Table. The
 * enum members are zero-initialised, so a new row holds value 0 in each until it is read.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/data/keys/eBuffType.h"
#include "game/data/keys/eBuffValueType.h"

// One row per buff.
class BuffTypeRow : public TLib::TableRow {
public:
    eBuffType buffType{};
    eBuffCategory buffCategory{};
    eBuffValueType buffValueType{};
    float buffValue = 0.0f;
    float buffDuration = 0.0f;
    std::string iconName;
    int descId = 0;

    static const engine::json::Schema<BuffTypeRow>& schema();
};

class BuffTypeTable : public TLib::Table<BuffTypeRow> {};
