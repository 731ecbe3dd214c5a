#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One tuning value of the game, keyed by eCommon. The text is parsed once at
// load into both number forms; a form that does not parse reads 0.
class CommonRow : public TLib::TableRow {
public:
    std::string value;

    int intValue() const { return m_intValue; }
    // The name keeps the readers' historical spelling.
    float floatVlaue() const { return m_floatValue; }

    using TLib::TableRow::initialize;
    void initialize() override;

    static const engine::json::Schema<CommonRow>& schema();

private:
    int m_intValue = 0;
    float m_floatValue = 0.0f;
};

class CommonTable : public TLib::Table<CommonRow> {};
