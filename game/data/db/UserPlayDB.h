/*
 * Holds values that one part of play leaves for another to read, each behind a plain getter and
 * setter. A setter stores what it is given, without a range check or a notice to anyone, so a
 * reader sees the change only when it asks again. The counters do not advance or clear themselves;
 * the code that uses them does both.
 */
#pragma once
// Counters and hand-over values of the play states, kept from one load of
// the databases to the next and never written to the file: every load and
// reload starts them at 0 and false. Setters do not save.
#include "game/data/save/UserDatabase.h"

class UserPlayDB : public UserDatabase {
public:
    float prevPlayerPosX() const { return m_prevPlayerPosX; }
    void setPrevPlayerPosX(float value) { m_prevPlayerPosX = value; }
    float prevFishingDayEvaluate() const { return m_prevFishingDayEvaluate; }
    void setPrevFishingDayEvaluate(float value) { m_prevFishingDayEvaluate = value; }
    float prevLandDayEvaluate() const { return m_prevLandDayEvaluate; }
    void setPrevLandDayEvaluate(float value) { m_prevLandDayEvaluate = value; }
    int fishingSuccessCount() const { return m_fishingSuccessCount; }
    // Takes the new total and not a step: going from 3 to 4 means passing the current count plus
    // one.
    void setFishingSuccessCount(int value) { m_fishingSuccessCount = value; }
    bool fishingFailed() const { return m_fishingFailed; }
    void setFishingFailed(bool value) { m_fishingFailed = value; }
    bool fishingFailedByPower() const { return m_fishingFailedByPower; }
    // Independent of fishingFailed: setting this flag does not set the other, nor does it raise
    // fishingFailedCountByPower.
    void setFishingFailedByPower(bool value) { m_fishingFailedByPower = value; }
    int fishingFailedCountByPower() const { return m_fishingFailedCountByPower; }
    void setFishingFailedCountByPower(int value) { m_fishingFailedCountByPower = value; }
    bool canOpenLevelUpWindow() const { return m_canOpenLevelUpWindow; }
    void setCanOpenLevelUpWindow(bool value) { m_canOpenLevelUpWindow = value; }
    bool canOpenMoreGameWindow() const { return m_canOpenMoreGameWindow; }
    void setCanOpenMoreGameWindow(bool value) { m_canOpenMoreGameWindow = value; }
    int moveLandCount() const { return m_moveLandCount; }
    void setMoveLandCount(int value) { m_moveLandCount = value; }
    int curSummonId() const { return m_curSummonId; }
    void setCurSummonId(int value) { m_curSummonId = value; }
    bool isShowedMoveGuide() const { return m_isShowedMoveGuide; }
    void setIsShowedMoveGuide(bool value) { m_isShowedMoveGuide = value; }

    static const engine::json::Schema<UserPlayDB>& schema();

private:
    // These initializers are the starting values, as the schema marks each of these members
    // NotSaved. A new number or flag needs one as well, or it would start with an indeterminate
    // value.
    float m_prevPlayerPosX = 0.f;
    float m_prevFishingDayEvaluate = 0.f;
    float m_prevLandDayEvaluate = 0.f;
    int m_fishingSuccessCount = 0;
    bool m_fishingFailed = false;
    bool m_fishingFailedByPower = false;
    int m_fishingFailedCountByPower = 0;
    bool m_canOpenLevelUpWindow = false;
    bool m_canOpenMoreGameWindow = false;
    int m_moveLandCount = 0;
    int m_curSummonId = 0;
    bool m_isShowedMoveGuide = false;
};
