/*
 * Declares the boat row and its table. Scalar members start at zero and the lists empty, so a
 * newly built row is well defined before its schema fills it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per boat.
class BoatRow : public TLib::TableRow {
public:
    int resId = 0;
    int nameId = 0;
    std::string spriteName;
    int needMarinaId = 0;
    float speed = 0.0f;
    int carry = 0;
    float move = 0.0f;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int workTime = 0;

    static const engine::json::Schema<BoatRow>& schema();
};

class BoatTable : public TLib::Table<BoatRow> {};
