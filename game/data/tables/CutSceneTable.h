/*
 * Holds plain cut scene data with zero or empty defaults; the table type adds nothing to the
 * generic one, and the schema decides which members are data.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per cut scene.
class CutSceneRow : public TLib::TableRow {
public:
    std::string bindingSceneName;
    std::string name;
    int boxContentResId = 0;
    int toastTitleNameId = 0;
    int toastDescNameId = 0;
    float dayEvaluate = 0.0f;

    static const engine::json::Schema<CutSceneRow>& schema();
};

class CutSceneTable : public TLib::Table<CutSceneRow> {};
