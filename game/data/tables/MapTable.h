/*
 * Holds a map's settings as plain values: ids that link to other data, icon names and tuning
 * numbers. The members are filled through the row's schema, and the table adds nothing to the base
 * table.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per fishing map.
class MapRow : public TLib::TableRow {
public:
    int fishMapResId = 0;
    int bgMapResId = 0;
    int dayResId = 0;
    int parallaxResId = 0;
    int mapNameId = 0;
    float moveEnd = 0.0f;
    int openConditionFishId = 0;
    int bgmResId = 0;
    int observeMapPathResId = 0;
    float dayEvaluate = 0.0f;
    std::string iconName;
    std::string iconMiniName;
    // A row is inactive until its data sets this.
    bool active = false;
    float fishAddExp = 0.0f;
    int cutsceneLinkId = 0;

    static const engine::json::Schema<MapRow>& schema();
};

class MapTable : public TLib::Table<MapRow> {};
