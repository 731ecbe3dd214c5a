/*
 * Tracks quest progress for decorations in a saved map keyed by Deco row id. constructorArray fits
 * the map to the loaded tables, quest events reach the entries through changeMatching, and
 * complete sets the won flag. Progress and winning are separate here: a change of questValue
 * leaves isCompleted alone, so the caller decides when to call complete.
 */
#include "game/data/db/UserDecoDB.h"

#include <string>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/DecoTable.h"
#include "game/ui/base/UIMarkerManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

DecoTable* decoTable() { return GameTableManager::instance()->getTable<DecoTable>(eTable::Deco); }

}  // namespace

const engine::json::Schema<UserDecoDB::Deco>& UserDecoDB::Deco::schema() {
    static const auto s = engine::json::Schema<Deco>()
                              .field("id", &Deco::id)
                              .field("questValue", &Deco::questValue)
                              .field("isCompleted", &Deco::isCompleted);
    return s;
}

const engine::json::Schema<UserDecoDB>& UserDecoDB::schema() {
    static const auto s =
        engine::json::Schema<UserDecoDB>().base(UserDatabase::schema()).field("decos", &UserDecoDB::m_decos);
    return s;
}

void UserDecoDB::constructorArray() {
    // Entries are judged only against loaded tables; until then the saved map stays as it is.
    if (!GameTableManager::instance()->isLoaded()) return;
    for (auto it = m_decos.begin(); it != m_decos.end();) {
        if (GameTableManager::instance()->findRow<DecoRow>(eTable::Deco, it->first)) {
            ++it;
            continue;
        }
        TLib::Console::warning("UserDecoDB: decoration {0} is not in the tables, dropped", it->first);
        // erase returns the next entry, so the iterator is advanced by hand only for entries that
        // stay.
        it = m_decos.erase(it);
    }
    decoTable()->forEach([&](int id, DecoRow* row) {
        // The count test protects the progress of a decoration already held.
        if (row->active && !m_decos.count(id)) m_decos.emplace(id, Deco{id, 0, false});
    });
}

template <class F>
void UserDecoDB::changeMatching(eQuestType type, int questArg, F change) {
    for (auto& [id, deco] : m_decos) {
        // Neither row->active nor isCompleted is tested, so inactive and won decorations still
        // take quest changes.
        const DecoRow* row = GameTableManager::instance()->findRow<DecoRow>(eTable::Deco, id);
        if (row && QuestHelper::isMatch(row->questTypeId, type, questArg)) change(deco);
    }
    // Runs once per quest event, after the loop, even when no entry matched.
    UIMarkerManager::apply(eMarkerType::QuestAll);
    save();
}

void UserDecoDB::setQuestValue(eQuestType type, int questValue, int questArg) {
    changeMatching(type, questArg, [questValue](Deco& d) { d.questValue = questValue; });
}

// Adds where setQuestValue overwrites: with 3 stored, a value of 5 gives 8 here and 5 there.
void UserDecoDB::increaseQuestValue(eQuestType type, int questValue, int questArg) {
    changeMatching(type, questArg, [questValue](Deco& d) { d.questValue += questValue; });
}

void UserDecoDB::complete(int decoId) {
    auto it = m_decos.find(decoId);
    // A repeated call stops here, so a win already recorded is neither saved nor logged again.
    if (it == m_decos.end() || it->second.isCompleted) return;
    it->second.isCompleted = true;
    save();
    FirebaseAnalytics::logEvent("EventDeco", "GetDeco", "Id_" + std::to_string(decoId));
}

bool UserDecoDB::isComplete(int decoId) const {
    auto it = m_decos.find(decoId);
    return it != m_decos.end() && it->second.isCompleted;
}

int UserDecoDB::getCompletedCount() const {
    int count = 0;
    for (const auto& [id, deco] : m_decos)
        if (deco.isCompleted) ++count;
    return count;
}

int UserDecoDB::getQuestValue(int decoId) const {
    auto it = m_decos.find(decoId);
    return it == m_decos.end() ? 0 : it->second.questValue;
}
