#pragma once
// The line: one of the three pieces of tackle upgraded through its table;
// its length feeds the fishing status.
#include "game/data/db/UserGearDB.h"
#include "game/data/tables/FishingLineTable.h"

class UserFishingLineDB : public UserGearDB<UserFishingLineDB, FishingLineRow, FishingLineTable, eTable::FishingLine> {
public:
    static constexpr const char* kClassName = "UserFishingLineDB";
    static constexpr const char* kPieceName = "line";
    static constexpr const char* kUserProperty = "User_FishLine";

    float length() const { return m_length; }

    static const engine::json::Schema<UserFishingLineDB>& schema();

private:
    friend class UserGearDB<UserFishingLineDB, FishingLineRow, FishingLineTable, eTable::FishingLine>;
    void takeValue(const FishingLineRow* row) { m_length = row ? row->length : 0.f; }

    float m_length = 0.f;  // derived, not saved
};
