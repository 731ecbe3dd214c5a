#pragma once
// The boat's hold: the fish caught and kept until they are sold or sent to
// an aquarium. A record is the object itself: two catches of one fish are two
// records, and removal and price look-ups find the given record only. The
// capacity is the status database's maxCarry.
#include <memory>
#include <vector>

#include "game/data/save/UserDatabase.h"

class UserCarryDB : public UserDatabase {
public:
    struct CarryItem {
        int fishId = 0;
        static const engine::json::Schema<CarryItem>& schema();
    };

    // The hold in the order the fish were added.
    const std::vector<std::shared_ptr<CarryItem>>& carries() const { return m_carries; }
    int count() const { return static_cast<int>(m_carries.size()); }

    // Drops records of fish the tables no longer have.
    void constructorArray() override;

    // Appends a record of the fish, refreshes the carry window and saves.
    void addFish(int tableId);
    // Removes that record (not an equal one) and saves.
    void removeFish(const std::shared_ptr<CarryItem>& item);
    void removeAllFish();

    int getAllPrice() const;
    // The record's table price, 0 when it is not in the hold.
    int getPrice(const std::shared_ptr<CarryItem>& item) const;
    bool contain(const std::shared_ptr<CarryItem>& item) const;

    static const engine::json::Schema<UserCarryDB>& schema();

private:
    std::vector<CarryItem> savedCarries() const;
    void addSavedCarries(std::vector<CarryItem> carries);

    std::vector<std::shared_ptr<CarryItem>> m_carries;
};
