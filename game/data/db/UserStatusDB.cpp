/*
 * Keeps the saved bait grade and rebuilds the fishing values that come from the gear databases and
 * the data tables. A change of grade goes through setCurBaitSize, which checks, announces and
 * saves it. initializeDone runs calculate, which needs loaded tables and reads the line, reel, rod
 * and boat databases, so those have to be ready first. Bait hit points then fall with setDamage
 * and come back with resetBaitHp or another calculate.
 */
#include "game/data/db/UserStatusDB.h"

#include <memory>
#include <string>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/tables/BoatTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/MsgRefreshBaitColor.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"

namespace {

constexpr int kBaitDamageSound = 11007;

bool isGrade(eFishGradeType grade) {
    const int v = static_cast<int>(grade);
    // A range test is enough because the grades run from 1 to 5 without a gap; a new grade after
    // BigHuge has to move the upper bound.
    return v >= static_cast<int>(eFishGradeType::Small) && v <= static_cast<int>(eFishGradeType::BigHuge);
}

}  // namespace

const engine::json::Schema<UserStatusDB>& UserStatusDB::schema() {
    static const engine::json::Schema<UserStatusDB> s =
        engine::json::Schema<UserStatusDB>()
            .base(UserDatabase::schema())
            .property("curBaitSize", &UserStatusDB::curBaitSize, &UserStatusDB::setCurBaitSize);
    return s;
}

void UserStatusDB::constructor() { setCurBaitSize(eFishGradeType::Small); }

void UserStatusDB::setCurBaitSize(eFishGradeType grade) {
    if (!isGrade(grade)) {
        // A grade outside the enumeration (a damaged or edited file) has no bait colour.
        TLib::Console::warning("UserStatusDB: bait grade {0} does not exist, Small is used", static_cast<int>(grade));
        grade = eFishGradeType::Small;
    }
    // Compared before the assignment; afterwards the two would be equal and nothing would be
    // saved.
    const bool changed = grade != m_curBaitSize;
    m_curBaitSize = grade;
    GameMsgManager::send<MsgRefreshBaitColor>(grade);
    if (changed) save();
}

void UserStatusDB::initializeDone() { calculate(); }

void UserStatusDB::calculate() {
    GameTableManager* tables = GameTableManager::instance();
    if (!tables->isLoaded()) return;

    m_reelSpeed = tables->getCommonFloatValue(eCommon::ReelSpeed);
    m_hangedReelSpeed = tables->getCommonFloatValue(eCommon::HangedReelSpeed);

    const auto* line = DBHelper::getDB<UserFishingLineDB>(eDB::FishingLine);
    const auto* reel = DBHelper::getDB<UserReelDB>(eDB::Reel);
    // A line length of 100 with a lengthPercent of 0.5 gives 100 + 50 = 150. If either database is
    // absent, the old length stays.
    if (line && reel) {
        const float lineLength = line->length();
        // The product rounded to single precision before it is added.
        const float extra = lineLength * reel->lengthPercent();
        m_length = lineLength + extra;
    }
    if (const auto* rod = DBHelper::getDB<UserRodDB>(eDB::Rod)) m_power = rod->power();

    m_baitHp = tables->getCommonIntValue(eCommon::BaitHp);
    m_curBaitHp = m_baitHp;

    const auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    // Id 0 stands for no boat and leaves the three boat values as they are.
    const int boatId = boats ? boats->equipId() : 0;
    if (boatId > 0) {
        if (tables->existRow(eTable::Boat, boatId)) {
            const BoatRow* row = tables->getRow<BoatRow>(eTable::Boat, boatId);
            m_boatSpeed = row->speed;
            m_maxCarry = row->carry;
            m_boatMove = row->move;
        } else {
            TLib::Console::warning("UserStatusDB: boat {0} is not in the Boat table, boat values kept", boatId);
        }
    }
}

void UserStatusDB::setDamage() {
    --m_curBaitHp;
    if (GameSoundManager* sound = GameSoundManager::instance()) sound->play(kBaitDamageSound, TLib::SoundType::SE);
    // From 3 points a hit shows "2"; from 1 it reaches 0 and shows no text; from 0 it falls to -1
    // and is set back to 0.
    if (m_curBaitHp > 0)
        GameMsgManager::send<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Damage, std::to_string(m_curBaitHp),
                                                        TLib::Args{});
    else m_curBaitHp = 0;
}

void UserStatusDB::resetBaitHp() { m_curBaitHp = m_baitHp; }

void UserStatusDB::resetBaitSize() {
    setCurBaitSize(eFishGradeType::Small);
    TLib::Console::trace(fishGradeName(m_curBaitSize));
}
