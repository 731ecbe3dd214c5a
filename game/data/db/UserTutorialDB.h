#pragma once
// Which tutorial steps are completed. Completing a step counts as completing
// every step after it in its chain.
#include <map>

#include "game/data/save/UserDatabase.h"

class UserTutorialDB : public UserDatabase {
public:
    struct Tutorial {
        bool isComplete = false;
        static const engine::json::Schema<Tutorial>& schema();
    };

    // By Tutorial row id.
    const std::map<int, Tutorial>& tutorials() const { return m_tutorials; }
    // Not saved: recomputed at every load.
    bool isAllCompleted() const { return m_isAllCompleted; }

    // Drops steps the tables no longer have and adds every row without an entry.
    void constructorArray() override;
    // Completes along the chains; does not save.
    void initializeDone() override;

    bool checkAllCompleted();
    void complete(int tutorialId);
    void completeAll();
    bool isCompleted(int tutorialId) const;

    static const engine::json::Schema<UserTutorialDB>& schema();

private:
    std::map<int, Tutorial> m_tutorials;
    bool m_isAllCompleted = false;
};
