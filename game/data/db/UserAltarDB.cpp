/*
 * Holds the altar's progress as a row id and the experience gathered towards the next row. A gain
 * goes through increaseExp, which lets simulateLevel work out the level-ups and the remainder,
 * then steps increaseLevel that many times and stores the remainder. Rows form a chain through
 * nextId, and a nextId of 0 or less marks its end. Changes made through the public setters are
 * saved and announced with a status refresh message.
 */
#include "game/data/db/UserAltarDB.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/AltarTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshStatus.h"
#include "game/ui/base/UIMarkerManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

void refreshStatus() { GameMsgManager::send<MsgUIRefreshStatus>(); }

}  // namespace

const engine::json::Schema<UserAltarDB>& UserAltarDB::schema() {
    static const auto s = engine::json::Schema<UserAltarDB>()
                              .base(UserDatabase::schema())
                              .property("altarId", &UserAltarDB::altarId, &UserAltarDB::setAltarId)
                              .property("exp", &UserAltarDB::exp, &UserAltarDB::setExpValue);
    return s;
}

void UserAltarDB::constructor() {
    m_altarId = 1;
    m_exp = 0;
}

const AltarRow* UserAltarDB::findRow(int id) {
    return GameTableManager::instance()->findRow<AltarRow>(eTable::Altar, id);
}

void UserAltarDB::constructorArray() {
    // Without loaded tables a missing row proves nothing, so the saved progress is left alone.
    if (!GameTableManager::instance()->isLoaded() || findRow(m_altarId)) return;
    TLib::Console::warning("UserAltarDB: altar row {0} is not in the tables, back to row 1", m_altarId);
    m_altarId = 1;
    m_exp = 0;
}

int UserAltarDB::level() const {
    const AltarRow* row = findRow(m_altarId);
    return row ? row->level : 0;
}

bool UserAltarDB::isMaxLevel() const {
    if (m_altarId <= 0) return false;
    const AltarRow* row = findRow(m_altarId);
    // A row that cannot be read cannot be left either.
    return !row || row->nextId <= 0;
}

void UserAltarDB::increaseExp(int value) {
    if (isMaxLevel()) return;
    // The simulation must run before the first increaseLevel, because it reads the current row and
    // experience.
    const LevelSimulateResult result = simulateLevel(value);
    // The count can exceed the rows that remain; increaseLevel returns without effect once the
    // last row is reached.
    for (int i = 0; i < result.level; ++i) increaseLevel();
    // Assigned after the loop, because increaseLevel does not work out the remainder and sets the
    // experience to 0 on reaching the last row.
    m_exp = result.exp;
    refreshStatus();
    save();
}

void UserAltarDB::increaseLevel() {
    if (isMaxLevel()) return;
    const AltarRow* row = findRow(m_altarId);
    const AltarRow* next = row ? findRow(row->nextId) : nullptr;
    // A nextId that names a missing row leaves the altar where it is.
    if (!next) return;
    m_altarId = next->id;
    if (next->nextId <= 0) m_exp = 0;
    UIMarkerManager::apply(eMarkerType::QuestAll);
    refreshStatus();
    FirebaseAnalytics::setUserPropertyLevel("User_Altar", next->level);
    save();
}

// Walks the rows from the current one, paying each row's need out of the gain. With 30 held, a
// gain of 250 and needs of 100 then 200, the first row takes 70, 180 remain, and the result is 1
// level and 180 left over.
UserAltarDB::LevelSimulateResult UserAltarDB::simulateLevel(int increaseExp) const {
    // Sums are 64-bit, since two large int values added together can pass the int range; result
    // cuts them back to the int maximum.
    int64_t exp = m_exp;
    int64_t gain = increaseExp;
    int64_t levels = 0;
    const AltarRow* row = findRow(m_altarId);
    std::set<int> passedFree;  // rows needing no experience, passed in this walk

    auto result = [&](int64_t leftOver) {
        constexpr int64_t top = std::numeric_limits<int>::max();
        return LevelSimulateResult{static_cast<int>(levels < top ? levels : top),
                                   static_cast<int>(leftOver < top ? leftOver : top)};
    };

    while (row) {
        const AltarRow* next = findRow(row->nextId);
        if (exp + gain < row->needExp) return result(exp + gain);
        if (!next) {
            // The last row keeps spending the gain in steps of its own need.
            // A need of 0 or less would never use it up: the walk stops here.
            if (row->needExp <= 0) return result(exp + gain);
            const int64_t total = exp + gain;
            // With a need of 100 and a total of 320, this adds 3 levels and leaves 20.
            levels += total / row->needExp;
            return result(total % row->needExp);
        }
        // Rows without a need use up no gain, so a chain of them that loops back would run for
        // good; meeting the same one twice ends the walk.
        if (row->needExp <= 0 && !passedFree.insert(row->id).second) return result(exp + gain);
        // Experience already held counts towards this row, so the gain pays just the difference;
        // exp is then 0 for the rows after it.
        gain -= row->needExp - exp;
        ++levels;
        exp = 0;
        row = next;
    }
    return result(exp + gain);
}

void UserAltarDB::setLevel(int level) {
    const AltarRow* row = GameTableManager::instance()->getTable<AltarTable>(eTable::Altar)->getRowByLevel(level);
    // A level without a row changes nothing.
    if (!row) return;
    m_altarId = row->id;
    save();
    refreshStatus();
}

void UserAltarDB::setExp(int exp) {
    if (isMaxLevel()) return;
    m_exp = exp;
    refreshStatus();
    save();
}
