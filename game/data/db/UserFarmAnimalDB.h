#pragma once
// The farm's animals, one per FarmAnimal row, their kind and their
// production. A production is a timed work; when it ends the product waits
// to be collected. Running productions are re-created from their saved start
// when the database loads and brought up to the clock.
#include <map>
#include <memory>
#include <optional>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/data/save/UserDatabase.h"

class UserBuffDB;

class UserFarmAnimalDB : public UserDatabase {
public:
    // The farm cool-down buffs held: those the table gives in seconds and
    // those it gives as a fraction of the production.
    struct Cooltime {
        float seconds = 0;
        float fraction = 0;
        static Cooltime of(const UserBuffDB* buffs);
    };

    struct Animal {
        int typeId = 0;  // FarmAnimalType row: the current kind
        std::optional<engine::DateTime> workTime;  // start of the running production
        bool isWorkComplete = false;  // the product waits to be collected
        int reductionCount = 0;  // shortenings of the running production
        static const engine::json::Schema<Animal>& schema();
    };

    // By FarmAnimal row id.
    const std::map<int, Animal>& animals() const { return m_animals; }

    // Drops animals whose place or kind the tables no longer have.
    void constructorArray() override;
    // Re-creates running productions and brings them up to the clock; while
    // all databases are being rebuilt it leaves that to refreshWorks, called
    // once the buff database is in.
    void initializeDone() override;

    const Animal* getAnimal(int farmAnimalId) const;
    void startWork(int farmAnimalId, engine::DateTime startTime);
    void reductWorkTime(int farmAnimalId);
    void reductFullWorkTime(int farmAnimalId);
    void completeWork(int farmAnimalId);
    void clearWork(int farmAnimalId);
    void upgrade(int farmId);

    // Re-creates the running productions with the given farm cool-down buff.
    // The database manager calls it with the buff database's value once all
    // databases are loaded: the buff database loads after this one, so
    // productions made at its load would see the previous load's buffs.
    void refreshWorks(Cooltime cooltime);

    // A production of that kind with the given cool-down buffs: the row's
    // time less the buffs, in whole seconds and never below one second (a
    // production always runs).
    static engine::TimeSpan workInterval(int typeId, Cooltime cooltime);

    static const engine::json::Schema<UserFarmAnimalDB>& schema();

private:
    void createWork(int farmAnimalId, engine::DateTime startTime, Cooltime cooltime);
    void restartWorks(Cooltime cooltime);

    std::map<int, Animal> m_animals;
    // Production callbacks hold it weakly: a work that outlives this object does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};
