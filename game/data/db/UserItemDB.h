#pragma once
// The count of every item the player holds (gold is item 1). Every price,
// cost and reward goes through here; the windows decide what may be bought.
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/rules/ItemResult.h"
#include "game/data/save/UserDatabase.h"

class UserItemDB : public UserDatabase {
public:
    struct UserItem {
        int itemId = 0;
        int count = 0;
        static const engine::json::Schema<UserItem>& schema();
    };

    static constexpr int GoldItemId = 1;

    // Item id to its record; an item absent from the map counts as 0.
    const std::map<int, UserItem>& items() const { return m_items; }

    // Adds every TotalItem row with a default count that the map lacks, and
    // drops records of items the table no longer has.
    void constructorArray() override;

    // Adds the item with that count when it is not held yet; no save.
    void createItem(int itemId, int count);
    // Adds count (negative lowers it), kept within 0 and the row's maxCount.
    void acquire(int itemId, int count);
    void acquire(const std::vector<int>& itemIds, const std::vector<int>& counts);
    // Takes count away, never below 0; an item not held is ignored.
    void use(int itemId, int count);
    void use(const std::vector<int>& itemIds, const std::vector<int>& counts);
    // Stores the count as given, unclamped.
    void setCount(int itemId, int count);

    int getCount(int itemId) const;
    int getMaxCount(int itemId) const;
    bool isEnough(int itemId, int count) const;
    ItemResult isEnoughResult(int itemId, int count) const;
    // The cost check: one entry per id (the ids must differ).
    ItemResults isEnoughResults(const std::vector<int>& itemIds, const std::vector<int>& counts) const;
    bool isFull(int itemId, int64_t count) const;
    ItemResult isFullResult(int itemId, int count) const;
    ItemResults isFullResults(const std::vector<int>& itemIds, const std::vector<int>& counts) const;

    static const engine::json::Schema<UserItemDB>& schema();

private:
    // Stores the new count, runs the item's counting texts and saves; the
    // gold property follows a change of gold when asked.
    void store(UserItem& item, int newCount, bool setGoldProperty);
    static bool isKnownItem(int itemId);

    std::map<int, UserItem> m_items;
};
