#pragma once
#include <string>

#include "engine/json/Schema.h"
#include "framework/core/Table.h"
#include "framework/core/TableRow.h"
#include "game/data/eBuffCategory.h"
#include "game/data/eBuffType.h"
#include "game/data/eBuffValueType.h"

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
