#pragma once
// The altar, whose level is the player's level; it rises with the
// experience of catches, one Altar row per level.
#include "game/data/save/UserDatabase.h"

class AltarRow;

class UserAltarDB : public UserDatabase {
public:
    struct LevelSimulateResult {
        int level = 0;  // level-ups the gain makes
        int exp = 0;  // experience left over
    };

    int altarId() const { return m_altarId; }
    int exp() const { return m_exp; }
    // The level of the current row; 0 when the row is missing.
    int level() const;

    // False while no row is held; otherwise whether the row is the last one.
    bool isMaxLevel() const;
    void increaseExp(int value);
    void increaseLevel();
    // What a gain of experience would do, without changing anything.
    LevelSimulateResult simulateLevel(int increaseExp) const;
    void setLevel(int level);
    void setExp(int exp);

    // A saved row the table no longer has goes back to the first row.
    void constructorArray() override;

    static const engine::json::Schema<UserAltarDB>& schema();

protected:
    void constructor() override;

private:
    static const AltarRow* findRow(int id);
    void setAltarId(int v) { m_altarId = v; }
    void setExpValue(int v) { m_exp = v; }

    int m_altarId = 1;
    int m_exp = 0;
};
