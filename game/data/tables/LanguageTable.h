#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eLanguage.h"

// One row per language offered in the settings.
class LanguageRow : public TLib::TableRow {
public:
    eLanguage languageType{};
    int stringLinkId = 0;

    static const engine::json::Schema<LanguageRow>& schema();
};

class LanguageTable : public TLib::Table<LanguageRow> {};
