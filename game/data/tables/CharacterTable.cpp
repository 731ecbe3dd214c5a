/*
 * Maps the JSON members of a costume row to its fields, together with the common ones from
 * TableRow. The schema is a function-local static: it is built once, on first use, and the
 * returned reference stays valid until static destruction.
 */
#include "game/data/tables/CharacterTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<CharacterRow>& CharacterRow::schema() {
    static const auto s = engine::json::Schema<CharacterRow>()
                              .base(TLib::TableRow::schema())
                              .field("nameId", &CharacterRow::nameId)
                              .field("descId", &CharacterRow::descId)
                              .field("resId", &CharacterRow::resId)
                              .field("spriteName", &CharacterRow::spriteName)
                              .field("iconName", &CharacterRow::iconName)
                              .field("priceType", &CharacterRow::priceType)
                              .field("goldPrice", &CharacterRow::goldPrice)
                              .field("adsSystemId", &CharacterRow::adsSystemId);
    return s;
}
