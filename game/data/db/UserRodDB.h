#pragma once
// The rod: one of the three pieces of tackle upgraded through its table;
// its power feeds the fishing status.
#include "game/data/db/UserGearDB.h"
#include "game/data/tables/RodTable.h"

class UserRodDB : public UserGearDB<UserRodDB, RodRow, RodTable, eTable::Rod> {
public:
    static constexpr const char* kClassName = "UserRodDB";
    static constexpr const char* kPieceName = "rod";
    static constexpr const char* kUserProperty = "User_Rod";

    float power() const { return m_power; }

    static const engine::json::Schema<UserRodDB>& schema();

private:
    friend class UserGearDB<UserRodDB, RodRow, RodTable, eTable::Rod>;
    void takeValue(const RodRow* row) { m_power = row ? row->power : 0.f; }

    float m_power = 0.f;  // derived, not saved
};
