#pragma once
// The catalogue: every fish type ever caught, once, in the order of first catch.
#include <vector>

#include "game/data/save/UserDatabase.h"

class UserCatalogDB : public UserDatabase {
public:
    const std::vector<int>& fishIds() const { return m_fishIds; }
    // Listed ids whose row is active and of fish type Fish.
    int fishCount() const { return m_fishCount; }
    // The Fish table's active rows of fish type Fish.
    int maxFishCount() const { return m_maxFishCount; }

    // Drops ids the tables no longer have and repeated ids.
    void constructorArray() override;
    void initializeDone() override;

    // Lists a fish caught for the first time: recounts, logs the catalogue
    // event, re-evaluates the quest badges and saves. A listed id does nothing.
    void addFish(int fishId);
    bool containFish(int fishId) const;
    void updateFishCount();

    static const engine::json::Schema<UserCatalogDB>& schema();

private:
    std::vector<int> m_fishIds;
    int m_fishCount = 0;
    int m_maxFishCount = 0;
};
