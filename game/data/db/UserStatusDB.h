#pragma once
// The fishing values read every cast: the bait grade, which is saved, and the
// values derived from the rod, reel, line, equipped boat and Common table,
// which are rebuilt at every load and after every gear change. Created and
// loaded last, so that its rebuild can read the gear databases.
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eFishGradeType.h"

class UserStatusDB : public UserDatabase {
public:
    eFishGradeType curBaitSize() const { return m_curBaitSize; }
    // Stores the grade, recolours the hook's bait and saves when the grade
    // changed: a grade paid for with a fish must survive a killed process.
    void setCurBaitSize(eFishGradeType grade);

    float power() const { return m_power; }
    float length() const { return m_length; }
    float reelSpeed() const { return m_reelSpeed; }
    float hangedReelSpeed() const { return m_hangedReelSpeed; }
    int baitHp() const { return m_baitHp; }
    int curBaitHp() const { return m_curBaitHp; }
    float boatSpeed() const { return m_boatSpeed; }
    float boatMove() const { return m_boatMove; }
    // The hold's capacity.
    int maxCarry() const { return m_maxCarry; }

    // Debug overrides, until the next calculate().
    void setCheatPower(float value) { m_power = value; }
    void setCheatLength(float value) { m_length = value; }

    void initializeDone() override;

    // Recomputes the derived values and refills the bait.
    void calculate();
    // A bite, nibble or attack takes one bait hit point.
    void setDamage();
    void resetBaitHp();
    void resetBaitSize();
    void calcBuff() {}

    static const engine::json::Schema<UserStatusDB>& schema();

protected:
    void constructor() override;

private:
    eFishGradeType m_curBaitSize = eFishGradeType::Small;
    float m_power = 0;
    float m_length = 0;
    float m_reelSpeed = 0;
    float m_hangedReelSpeed = 0;
    int m_baitHp = 0;
    int m_curBaitHp = 0;
    float m_boatSpeed = 0;
    float m_boatMove = 0;
    int m_maxCarry = 0;
};
