/*
 * Ties a language row's languageType and stringLinkId to the JSON keys of the same names, on top
 * of the base row's schema.
 */
#include "game/data/tables/LanguageTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<LanguageRow>& LanguageRow::schema() {
    static const auto s = engine::json::Schema<LanguageRow>()
                              .base(TLib::TableRow::schema())
                              .field("languageType", &LanguageRow::languageType)
                              .field("stringLinkId", &LanguageRow::stringLinkId);
    return s;
}
