#pragma once
// The island's house, farm and marina: each is built and upgraded row by row
// through its table; row id 0 means not built. One template serves the three;
// each class names its table, its Common default row and its event names.
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eTable.h"

template <class Derived, class Row, class Table, eTable TableKey, eCommon DefaultKey>
class UserBuildingDB : public UserDatabase {
public:
    int tableId() const { return m_tableId; }
    // The level of the current row; 0 while not built.
    int level() const;

    // Builds at row 1, or moves to the next row; the calling window has
    // tested and taken the cost.
    void upgrade();
    bool isMaxUpgrade() const;

    // A saved row the table no longer has goes back to the default one.
    void constructorArray() override;

protected:
    void constructor() override;
    void setTableId(int v) { m_tableId = v; }
    static const Row* findRow(int id);
    static int defaultId();

private:
    int m_tableId = 0;
};
