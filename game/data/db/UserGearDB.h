#pragma once
// The rod, the reel and the line: each is upgraded row by row through its
// table (rows 1 to N in level order), and the current row's value feeds the
// fishing status. One template serves the three; each class names its table,
// its analytics property and the value it takes from a row.
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eTable.h"

template <class Derived, class Row, class Table, eTable TableKey>
class UserGearDB : public UserDatabase {
public:
    int tableId() const { return m_tableId; }
    // The level of the current row; 0 when the row is missing.
    int level() const;

    // Clamps the row into 1..N and takes its value.
    void initializeDone() override;

    // Moves to the next row; the caller has tested and taken the cost.
    void upgrade();
    // Not at the top, the altar level reaches the next row's, and the items
    // of the current row's cost are on hand.
    bool canUpgrade() const;
    bool isMaxLevel() const;
    void setLevel(int level);

protected:
    void constructor() override;
    void setTableId(int v) { m_tableId = v; }
    static const Row* findRow(int id);
    static Table* gearTable();

private:
    // The row's value into the derived class; null resets it.
    void take(const Row* row) {
        if (row) m_tableId = row->id;
        static_cast<Derived*>(this)->takeValue(row);
    }

    int m_tableId = 1;
};
