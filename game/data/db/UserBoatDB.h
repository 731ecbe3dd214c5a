#pragma once
// The boats built or being built at the marina, and the boat in use. A build
// is a timed work; when it completes the boat is acquired. Running builds are
// re-created from their saved start when the database loads and brought up
// to the clock, so a build also finishes while the game is closed.
#include <map>
#include <memory>
#include <optional>

#include "engine/time/DateTime.h"
#include "game/data/save/UserDatabase.h"

class UserBoatDB : public UserDatabase {
public:
    struct Boat {
        std::optional<engine::DateTime> workTime;  // start of the running build
        bool acquired = false;
        static const engine::json::Schema<Boat>& schema();
    };

    // Boat row id of the boat in use; 0 for none.
    int equipId() const { return m_equipId; }
    // By Boat row id.
    const std::map<int, Boat>& boats() const { return m_boats; }

    // Drops boats the tables no longer have and an equipped boat they lack.
    void constructorArray() override;
    // Re-creates running builds and brings them up to the clock.
    void initializeDone() override;

    // Starts building a boat at startTime.
    void startWork(int boatId, engine::DateTime startTime);
    // The end of a build: the boat is the player's.
    void acquire(int boatId);
    bool isAcquired(int boatId) const;
    void equip(int tableId);

    static const engine::json::Schema<UserBoatDB>& schema();

private:
    void addBoat(int boatId);

    int m_equipId = 0;
    std::map<int, Boat> m_boats;
    // Build callbacks hold it weakly: a work that outlives this object does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};
