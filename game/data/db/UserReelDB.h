#pragma once
// The reel, upgraded row by row through the Reel table (rows 1 to N in level
// order); its lengthPercent feeds the fishing status.
#include "game/data/UserDatabase.h"

class ReelRow;

class UserReelDB : public UserDatabase {
public:
    int tableId() const { return m_tableId; }
    float lengthPercent() const { return m_lengthPercent; }
    // The level of the current row; 0 when the row is missing.
    int level() const;

    // Clamps the row into 1..N and takes its lengthPercent.
    void initializeDone() override;

    // Moves to the next row; the caller has tested and taken the cost.
    void upgrade();
    // Not at the top, the altar level reaches the next row's, and the items
    // of the current row's cost are on hand.
    bool canUpgrade() const;
    bool isMaxLevel() const;
    void setLevel(int level);

    static const engine::json::Schema<UserReelDB>& schema();

protected:
    void constructor() override;

private:
    static const ReelRow* findRow(int id);
    void setTableId(int v) { m_tableId = v; }
    void take(const ReelRow& row);

    int m_tableId = 1;
    float m_lengthPercent = 0.f;   // derived, not saved
};
