#pragma once
// Daily quests: three quests drawn by the player's level, all replaced
// together once a day at the reset minute of the Common table.
#include <map>

#include "engine/time/DateTime.h"
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eQuestType.h"

class UserDailyQuestDB : public UserDatabase {
public:
    static constexpr int QuestCount = 3;

    struct DailyQuest {
        int id = 0;  // DailyQuest row
        int questValue = 0;
        bool isCompleted = false;
        static const engine::json::Schema<DailyQuest>& schema();
    };

    // By DailyQuest row id.
    const std::map<int, DailyQuest>& quests() const { return m_quests; }
    // The next renewal; the minimum date-time in a new database.
    const engine::DateTime& resetTime() const { return m_resetTime; }

    // Drops quests the tables no longer have.
    void constructorArray() override;
    // Renews when the reset moment has come; does not save (nothing is bound yet).
    void initializeDone() override;
    // A renewal made by the load is saved at once, so that a restart before
    // any other save does not draw the quests again.
    void loaded() override;

    // The same test and renewal, then a save; nothing before the moment.
    void changeQuestsByResetTime();
    // The next renewal moment after the clock's current time.
    void changeResetTime();
    // Replaces the quests with up to count rows open to the level; does not save.
    void changeQuests(int altarLevel, int count);

    void setQuestValue(eQuestType type, int questValue, int questArg);
    void increaseQuestValue(eQuestType type, int questValue, int questArg);
    void complete(int questId);

    bool isComplete(int questId) const;
    // True with no quests.
    bool isAllComplete() const;
    int getQuestValue(int questId) const;

    // The renewal moment that follows now: today's reset minute when it is
    // still ahead, otherwise tomorrow's.
    static engine::DateTime nextResetTime(const engine::DateTime& now, int resetMinute);

    static const engine::json::Schema<UserDailyQuestDB>& schema();

private:
    bool isResetTime() const;
    void renew();
    template <class F>
    void changeMatching(eQuestType type, int questArg, F change);

    std::map<int, DailyQuest> m_quests;
    engine::DateTime m_resetTime;
    bool m_renewedUnsaved = false;

    void setResetTime(engine::DateTime t) { m_resetTime = t; }
};
