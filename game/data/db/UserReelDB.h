#pragma once
// The reel: one of the three pieces of tackle upgraded through its table;
// its length percentage feeds the fishing status.
#include "game/data/db/UserGearDB.h"
#include "game/data/tables/ReelTable.h"

class UserReelDB : public UserGearDB<UserReelDB, ReelRow, ReelTable, eTable::Reel> {
public:
    static constexpr const char* kClassName = "UserReelDB";
    static constexpr const char* kPieceName = "reel";
    static constexpr const char* kUserProperty = "User_Reel";

    float lengthPercent() const { return m_lengthPercent; }

    static const engine::json::Schema<UserReelDB>& schema();

private:
    friend class UserGearDB<UserReelDB, ReelRow, ReelTable, eTable::Reel>;
    void takeValue(const ReelRow* row) { m_lengthPercent = row ? row->lengthPercent : 0.f; }

    float m_lengthPercent = 0.f;  // derived, not saved
};
