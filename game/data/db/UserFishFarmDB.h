#pragma once
// The player's aquariums: their slots and fish, the heart counter of the
// current chest and the feeding cool-down. Each placed fish gets a run-time
// uid from a pool of 200; its production period (HeartHoldingTime) and its
// heart collection (HeartCollectTime) are timed works keyed by that uid,
// brought up to the clock when the database loads and on resume.
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/time/DateTime.h"
#include "game/data/save/UserDatabase.h"

class UserFishFarmDB : public UserDatabase {
public:
    static constexpr int PoolSize = 200;

    struct Slot {
        int uid = 0;  // run-time, not saved; 0 while empty
        int fishId = 0;
        bool isCollectDone = true;
        engine::DateTime startHoldingTime;
        engine::DateTime lastCollectTime;

        static const engine::json::Schema<Slot>& schema();
    };

    struct FishFarm {
        int slotId = 0;
        int chestId = 0;
        int heart = 0;
        std::optional<engine::DateTime> feedStartCoolTime;
        std::vector<Slot> slots;

        static const engine::json::Schema<FishFarm>& schema();
    };

    // Aquariums by FishFarm row id, kept in the order they were added (or
    // read), which is the order uids are handed out at load.
    using FishFarmMap = engine::OrderedMap<int, FishFarm>;

    UserFishFarmDB();
    ~UserFishFarmDB() override;

    const FishFarmMap& fishFarms() const { return m_fishFarms; }
    // The aquarium being shown; not saved.
    int curFishFarmId = 1;

    void constructorArray() override;
    void initializeDone() override;
    // Refreshes every collection's lastCollectTime (now, or a paused one's
    // start), then writes the file.
    void save() override;

    // Queries.
    bool containFishFarm(int fishFarmId) const;
    int getFishCount(int fishFarmId) const;
    int getCurSlotCount(int fishFarmId) const;
    int maxSlotCount(int fishFarmId) const;
    bool isMaxSlot(int fishFarmId) const;
    bool isFullFish(int fishFarmId) const;
    // The aquarium's slots in order; empty for an aquarium not held. The
    // records move when slots are packed or added: hold uids, not records.
    const std::vector<Slot>& getSlotEnumerator(int fishFarmId) const;
    // The slot holding that uid; 0 finds the first slot without a fish.
    const Slot* getSlot(int fishFarmId, int slotUID) const;
    int getSlotId(int fishFarmId) const;
    int getHeart(int fishFarmId) const;
    int getChestId(int fishFarmId) const;
    bool canChestOpen(int fishFarmId) const;
    // Free uids left in the pool.
    int freeUidCount() const { return static_cast<int>(m_uidPool.size()); }

    // Changes; each saves the file unless said otherwise.
    void addFishFarm(int fishFarmId);
    // False when nothing was placed: unknown aquarium or fish, no empty
    // slot, or no free uid. With a start time the fish's production starts
    // then and its collection starts now.
    bool addFish(int fishFarmId, int fishId, std::optional<engine::DateTime> startTime);
    void removeFish(int fishFarmId, int uid);
    // Keeps the fish's production start; refused (nothing changes) when the
    // fish is not in `from` or `to` cannot take it.
    bool moveFish(int from, int to, int fishId, int uid);
    void upgradeSlot(int fishFarmId);
    // Feeding: every fish's production and every collection restart from now.
    void reviveAll(int fishFarmId);
    // Does not save: hearts reach the file with the next save.
    void collectHeart(int fishFarmId, int slotUID, int heart);
    void openChest(int fishFarmId);
    // Brings every aquarium's works up to the clock; the resume entry.
    void syncScheduler();

    static const engine::json::Schema<UserFishFarmDB>& schema();

protected:
    void constructor() override;

private:
    FishFarm* farm(int fishFarmId);
    const FishFarm* farm(int fishFarmId) const;
    Slot* slotOf(int fishFarmId, int slotUID);

    void createUIDPool();
    // The next free uid (works left under it by a fish that went are dropped), or 0.
    int takeUid();
    void addSlot(int fishFarmId);
    Slot* getEmptySlot(int fishFarmId);
    void sortSlot(int fishFarmId);
    // Drops aquariums, slot steps, chests and fish that the tables no longer have.
    void dropUnknownIds();
    void startFeedScheduler(int fishFarmId, engine::DateTime startTime);
    void startHeartHoldingScheduler(int fishFarmId, int uid, int fishId, engine::DateTime startTime);
    void startHeartCollectScheduler(int fishFarmId, int uid, int fishId, engine::DateTime startTime);
    void onHeartHolding(int uid, int fishId);
    void onHeartCollect(int fishFarmId, int uid, int fishId, int count);
    // When the slot's production ends (or ended).
    std::optional<engine::DateTime> productionEnd(const Slot& slot) const;

    std::deque<int> m_uidPool;
    FishFarmMap m_fishFarms;
    // Works' callbacks hold it weakly: a database that has gone is never called.
    std::shared_ptr<UserFishFarmDB*> m_self;
};
