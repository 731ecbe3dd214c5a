/*
 * Supplies a manager with two databases for tests in which a rebuild has an effect outside the
 * database's own data. RecoveryManager registers both and lists their classes under the type tags
 * that blobs use. Since FragileDB saves its explode flag with its value, a file or a blob can
 * carry the failure into the next load. The helpers at the end look up the work such a rebuild
 * made and name files beside a save.
 */
#pragma once
// A manager whose second database makes a timed work while it rebuilds and
// can be told to fail there, for the recovery, cloud and crash tests.
#include <stdexcept>

#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"

namespace savetest {

// Its rebuild creates a work keyed by its value, then throws when told to.
class FragileDB : public UserDatabase {
public:
    int value = 0;
    bool explode = false;
    void initializeDone() override {
        GameSchedulerManager::instance()->CreateScheduler(eScheduler::RespawnFish, value, engine::DateTime(2026, 1, 1),
                                                          engine::TimeSpan::fromSeconds(60), nullptr, false);
        // Thrown after the work was made, so a failed rebuild has a work to take back and not just
        // an object to drop.
        if (explode) throw std::out_of_range("a date-time past the calendar");
    }
    static const engine::json::Schema<FragileDB>& schema() {
        static const auto s = engine::json::Schema<FragileDB>()
                                  .base(UserDatabase::schema())
                                  .field("value", &FragileDB::value)
                                  .field("explode", &FragileDB::explode);
        return s;
    }
};

class RecoveryManager : public DatabaseManager<RecoveryManager> {
public:
    void setMode() override { m_mode = eMode::File; }
    void setCrypt() override {
        m_cryptKey = kKey;
        m_cryptIV = kIV;
    }
    void createDBs() override {
        addDB("Form", UserDatabase::make<FormDB>());
        addDB("Fragile", UserDatabase::make<FragileDB>());
    }
    const Registry& types() const override {
        static const Registry r = [] {
            Registry reg;
            reg.add<FormDB>("FormDB, Assembly-Kelvar",
                            [] { return std::unique_ptr<Database>(UserDatabase::make<FormDB>()); });
            reg.add<FragileDB>("FragileDB, Assembly-Kelvar",
                               [] { return std::unique_ptr<Database>(UserDatabase::make<FragileDB>()); });
            return reg;
        }();
        return r;
    }
    std::unique_ptr<RebuildScope> beginRebuild(bool replacingAll) override {
        return UserDatabaseManager::timedWorksScope(replacingAll);
    }
};

inline bool hasWork(eScheduler kind, int key) {
    return GameSchedulerManager::instance()->GetScheduleWork(kind, key) != nullptr;
}

// Appends to the file name itself, where the / operator would start a new path part: "Form.sav"
// with ".bak" gives "Form.sav.bak".
inline std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    auto p = file;
    p += suffix;
    return p;
}

}  // namespace savetest
