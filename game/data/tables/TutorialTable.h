#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per tutorial step; steps chain through nextId (below 1 ends the chain).
class TutorialRow : public TLib::TableRow {
public:
    std::string prefabName;
    std::string tagName;
    float openDelayTime = 0.0f;
    float fadeOpenTime = 0.0f;
    float fadeCloseTime = 0.0f;
    float closeDelayTime = 0.0f;
    int descId = 0;
    int nextId = 0;
    bool useTimeStop = false;
    bool useSkip = false;

    static const engine::json::Schema<TutorialRow>& schema();
};

class TutorialTable : public TLib::Table<TutorialRow> {};
