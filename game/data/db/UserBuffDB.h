#pragma once
// The bonuses of eaten food and completed decorations, summed by bonus type.
// A buff whose BuffType row has a duration is timed: it is saved with its
// start and ends after the duration, also while the game is closed. One
// without a duration is fixed and lasts as long as its source; the fixed
// buffs of the decorations are rebuilt from the decoration database at
// every load.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/data/keys/eBuffType.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/keys/eScheduler.h"

class BuffTypeRow;

class UserBuffDB : public UserDatabase {
public:
    struct Buff {
        eBuffCategory category = eBuffCategory::Food;
        int idByCategory = 0;  // FoodItem or Deco row id
        int buffTypeId = 0;  // BuffType row id
        std::optional<engine::DateTime> buffStartTime;  // start of a timed buff
        static const engine::json::Schema<Buff>& schema();
    };

    // In the order added.
    const std::vector<Buff>& timeBuffs() const { return m_timeBuffs; }
    const std::vector<Buff>& fixedBuffs() const { return m_fixedBuffs; }

    // Drops the timed buffs that are over and resumes the others from their
    // saved start, rebuilds the fixed buffs, sums them.
    void initializeDone() override;

    // The player eats a food (or a source grants a buff).
    void addBuff(eBuffCategory category, int idByCategory);
    // Removes every timed buff with that source and its timer.
    void removeTimeBuff(eBuffCategory category, int idByCategory);
    // The summed value of a bonus type; 0 when no buff of that type is held.
    float getBuffValue(eBuffType buffType) const;
    // The same sum over the buffs whose row gives its value in that form
    // (a fraction for Percent, seconds for Sec).
    float getBuffValue(eBuffType buffType, eBuffValueType valueType) const;
    void calculateAllBuffValues();

    // The scheduler kind of the timers of a category; the timer of a timed
    // buff is found under this kind and the buff's idByCategory.
    static eScheduler getSchedulerType(eBuffCategory category);
    // The BuffType row of a buff, found through its source; null when the
    // tables lack the source or its row.
    static const BuffTypeRow* findBuffRow(eBuffCategory category, int idByCategory);

    static const engine::json::Schema<UserBuffDB>& schema();

private:
    void removeTimeOutBuffs();
    void initializeFixedBuffs();
    void calculateBuffValues(const std::vector<Buff>& buffs);
    void startTimeBuff(eBuffCategory category, int idByCategory, engine::DateTime startTime);
    void removeTimeBuffs(eBuffCategory category, eBuffType type);
    void onTimeBuffEnd(eBuffCategory category, int idByCategory);

    std::vector<Buff> m_timeBuffs;
    std::vector<Buff> m_fixedBuffs;
    std::map<eBuffType, float> m_calcedBuffValues;
    // Timer callbacks hold it weakly: a timer that outlives this object does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};
