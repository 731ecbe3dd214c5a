/*
 * Builds, on the first call, the schema of a database whose own values last only for the session.
 * The NotSaved flag on each field keeps its value out of the file, while the fields of the base
 * schema are added by the base call.
 */
#include "game/data/db/UserPlayDB.h"

#include "engine/json/Schema.h"

// A member that should outlast the session has to be listed here without NotSaved; adding it to
// the class alone does not make it part of the schema.
const engine::json::Schema<UserPlayDB>& UserPlayDB::schema() {
    // Listed for completeness; none of them is written or read.
    static const auto s = engine::json::Schema<UserPlayDB>()
                              .base(UserDatabase::schema())
                              .field("prevPlayerPosX", &UserPlayDB::m_prevPlayerPosX, NotSaved)
                              .field("prevFishingDayEvaluate", &UserPlayDB::m_prevFishingDayEvaluate, NotSaved)
                              .field("prevLandDayEvaluate", &UserPlayDB::m_prevLandDayEvaluate, NotSaved)
                              .field("fishingSuccessCount", &UserPlayDB::m_fishingSuccessCount, NotSaved)
                              .field("fishingFailed", &UserPlayDB::m_fishingFailed, NotSaved)
                              .field("fishingFailedByPower", &UserPlayDB::m_fishingFailedByPower, NotSaved)
                              .field("fishingFailedCountByPower", &UserPlayDB::m_fishingFailedCountByPower, NotSaved)
                              .field("canOpenLevelUpWindow", &UserPlayDB::m_canOpenLevelUpWindow, NotSaved)
                              .field("canOpenMoreGameWindow", &UserPlayDB::m_canOpenMoreGameWindow, NotSaved)
                              .field("moveLandCount", &UserPlayDB::m_moveLandCount, NotSaved)
                              .field("curSummonId", &UserPlayDB::m_curSummonId, NotSaved)
                              .field("isShowedMoveGuide", &UserPlayDB::m_isShowedMoveGuide, NotSaved);
    return s;
}
