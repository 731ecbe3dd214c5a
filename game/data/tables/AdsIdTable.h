#pragma once
#include <optional>
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eDevice.h"
#include "services/ads/AdsUnit.h"

// One row per configured advert unit.
class AdsIdRow : public TLib::TableRow {
public:
    TLib::AdsUnit::eCom com{};
    eDevice device{};
    TLib::AdsUnit::eUnit unit{};
    int unitIndex = 0;
    std::string appId;
    std::string unitId;

    static const engine::json::Schema<AdsIdRow>& schema();
};

class AdsIdTable : public TLib::Table<AdsIdRow> {
public:
    // The first row in table order whose four members equal the arguments; null when none does.
    AdsIdRow* findRow(TLib::AdsUnit::eCom com, eDevice device, TLib::AdsUnit::eUnit unit, int unitIndex) const;
    // appId of the first row with that network and device; nothing when none.
    std::optional<std::string> getAppId(TLib::AdsUnit::eCom com, eDevice device) const;
};
