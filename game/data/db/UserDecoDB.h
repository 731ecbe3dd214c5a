#pragma once
// Decoration quests: one goal per active decoration; reaching it wins the
// decoration, whose buff the buff database then grants.
#include <map>

#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eQuestType.h"

class UserDecoDB : public UserDatabase {
public:
    struct Deco {
        int id = 0;  // Deco row
        int questValue = 0;
        bool isCompleted = false;
        static const engine::json::Schema<Deco>& schema();
    };

    // By Deco row id.
    const std::map<int, Deco>& decos() const { return m_decos; }

    // Drops decorations the tables no longer have, then adds every active
    // row that has no entry (entries of rows made inactive later stay).
    void constructorArray() override;

    void setQuestValue(eQuestType type, int questValue, int questArg);
    void increaseQuestValue(eQuestType type, int questValue, int questArg);
    // Wins the decoration; logs the analytics event.
    void complete(int decoId);

    bool isComplete(int decoId) const;
    int getCompletedCount() const;
    int getQuestValue(int decoId) const;

    static const engine::json::Schema<UserDecoDB>& schema();

private:
    template <class F>
    void changeMatching(eQuestType type, int questArg, F change);

    std::map<int, Deco> m_decos;
};
