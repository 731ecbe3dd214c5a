/*
 * Describes the advert unit rows to the JSON reader and answers two lookups over them, both by a
 * scan with a predicate.
 */
#include "game/data/tables/AdsIdTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<AdsIdRow>& AdsIdRow::schema() {
    static const auto s = engine::json::Schema<AdsIdRow>()
                              .base(TLib::TableRow::schema())
                              .field("com", &AdsIdRow::com)
                              .field("device", &AdsIdRow::device)
                              .field("unit", &AdsIdRow::unit)
                              .field("unitIndex", &AdsIdRow::unitIndex)
                              .field("appId", &AdsIdRow::appId)
                              .field("unitId", &AdsIdRow::unitId);
    return s;
}

AdsIdRow* AdsIdTable::findRow(TLib::AdsUnit::eCom com, eDevice device, TLib::AdsUnit::eUnit unit, int unitIndex) const {
    // The Table:: qualifier is needed because this class's own findRow hides the base one that
    // takes a predicate.
    return Table::findRow([&](const AdsIdRow* row) {
        return row->com == com && row->device == device && row->unit == unit && row->unitIndex == unitIndex;
    });
}

std::optional<std::string> AdsIdTable::getAppId(TLib::AdsUnit::eCom com, eDevice device) const {
    // Unit and index are not compared, so rows sharing a network and device should carry the same
    // appId.
    const AdsIdRow* row = Table::findRow([&](const AdsIdRow* r) { return r->com == com && r->device == device; });
    if (!row) return std::nullopt;
    return row->appId;
}
