#pragma once
// The chests found at sea and not yet removed, each with the reward rolled
// when it was found. Uids are not saved: every load hands them out afresh,
// 1 first, in list order, from a first-in first-out pool of 1 to 20.
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/data/save/UserDatabase.h"

class UserChestDB : public UserDatabase {
public:
    struct Chest {
        int tableId = 0;
        int itemId = 0;
        int rewardCount = 0;
        bool isOpened = false;
        static const engine::json::Schema<Chest>& schema();
    };

    static constexpr int PoolSize = 20;

    // Chests on hand in the order they were found; those beyond the maximum
    // held at once have no uid.
    const std::vector<std::shared_ptr<Chest>>& chestDatas() const { return m_chestDatas; }

    // Drops chests whose chest or reward item the tables no longer have.
    void constructorArray() override;
    // Fresh uid pool, then uids for the first chests up to the maximum.
    void initializeDone() override;

    // Stores a chest found at sea and answers its uid; none when the most
    // chests held at once are on hand already.
    std::optional<int> acquireChest(int tableId, int itemId, int rewardCount);
    bool removeChest(int uid);
    void setOpened(int uid, bool isOpen);
    bool isOpened(int uid) const;
    int getItemId(int uid) const;
    int getTableId(int uid) const;
    Chest* getChest(int uid) const;
    // The (uid, chest) pairs, in the order the uids were given.
    const std::vector<std::pair<int, std::shared_ptr<Chest>>>& getEnumerator() const { return m_chests.entries(); }

    void createUIDPool();
    int maxChest() const { return m_maxChest; }

    static const engine::json::Schema<UserChestDB>& schema();

private:
    std::vector<Chest> savedChests() const;
    void addSavedChests(std::vector<Chest> chests);
    void readMaxChest();

    std::vector<std::shared_ptr<Chest>> m_chestDatas;
    engine::OrderedMap<int, std::shared_ptr<Chest>> m_chests;  // by uid, in the order given
    std::deque<int> m_uidPool;
    int m_maxChest = 0;
};
