#pragma once
// The island's marina, built and upgraded row by row through the Marina table;
// row id 0 means not built.
#include "game/data/UserDatabase.h"

class MarinaRow;

class UserMarinaDB : public UserDatabase {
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

    static const engine::json::Schema<UserMarinaDB>& schema();

protected:
    void constructor() override;

private:
    static const MarinaRow* findRow(int id);
    static int defaultId();
    void setTableId(int v) { m_tableId = v; }

    int m_tableId = 0;
};
