#pragma once
// The line, upgraded row by row through the FishingLine table (rows 1 to N in level
// order); its length feeds the fishing status.
#include "game/data/UserDatabase.h"

class FishingLineRow;

class UserFishingLineDB : public UserDatabase {
public:
    int tableId() const { return m_tableId; }
    float length() const { return m_length; }
    // The level of the current row; 0 when the row is missing.
    int level() const;

    // Clamps the row into 1..N and takes its length.
    void initializeDone() override;

    // Moves to the next row; the caller has tested and taken the cost.
    void upgrade();
    // Not at the top, the altar level reaches the next row's, and the items
    // of the current row's cost are on hand.
    bool canUpgrade() const;
    bool isMaxLevel() const;
    void setLevel(int level);

    static const engine::json::Schema<UserFishingLineDB>& schema();

protected:
    void constructor() override;

private:
    static const FishingLineRow* findRow(int id);
    void setTableId(int v) { m_tableId = v; }
    void take(const FishingLineRow& row);

    int m_tableId = 1;
    float m_length = 0.f;   // derived, not saved
};
