#pragma once
// Main quests: parallel tracks, each walking its chain of MainQuest rows one
// quest at a time. A track's counted progress carries over to its next quest.
#include <map>

#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eQuestType.h"

class UserMainQuestDB : public UserDatabase {
public:
    struct MainQuest {
        int id = 0;  // the track's current MainQuest row
        int questValue = 0;
        bool isCompleted = false;
        static const engine::json::Schema<MainQuest>& schema();
    };

    // By MainQuestTrack id.
    const std::map<int, MainQuest>& quests() const { return m_quests; }

    // Drops tracks and quests the tables no longer have, then opens every
    // track that has no entry at its first quest.
    void constructorArray() override;

    // Completed entries count too; both refresh the badges and save, also
    // when nothing matched.
    void setQuestValue(eQuestType type, int questValue, int questArg);
    void increaseQuestValue(eQuestType type, int questValue, int questArg);
    // Moves the track to its next quest, or completes it at the last one.
    void complete(int trackId);

    bool isComplete(int trackId) const;
    int getQuestId(int trackId) const;
    int getQuestValue(int trackId) const;

    static const engine::json::Schema<UserMainQuestDB>& schema();

private:
    template <class F>
    void changeMatching(eQuestType type, int questArg, F change);

    std::map<int, MainQuest> m_quests;
};
