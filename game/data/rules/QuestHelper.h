#pragma once
// Quest progress by quest type across the three quest families (main
// tracks, daily quests, decorations): current and needed values, whether a
// quest can be completed, completion, and the counting of game events into
// every matching quest.
//
// A quest is named by its category and its id within the category: the
// track id for main quests, the DailyQuest row id for daily quests, the
// Deco row id for decorations.
#include "game/data/keys/eQuestCategory.h"
#include "game/data/keys/eQuestType.h"

class QuestTypeRow;

class QuestHelper {
public:
    static bool isComplete(eQuestCategory category, int idByCategory);
    // Read live from the databases for the level, ownership and count kinds,
    // otherwise the stored value; 0 when the quest or its rows are missing.
    static int getCurQuestValue(eQuestCategory category, int idByCategory);
    static int getNeedQuestValue(eQuestCategory category, int idByCategory);
    // Not complete, and the current value reaches the needed one.
    static bool canComplete(eQuestCategory category, int idByCategory);
    // Whether any quest of the category can be completed.
    static bool canComplete(eQuestCategory category);
    static void complete(eQuestCategory category, int idByCategory);

    // Counts a game event into the main, the daily and the decoration quests,
    // in that order (each database refreshes its badges and saves).
    static void increaseQuestsValue(eQuestType type, int questValue, int questArg);
    static void setQuestsValue(eQuestType type, int questValue, int questArg);

    // The QuestType row, or null (without a log) when the id names none.
    static const QuestTypeRow* getQuestTypeRow(int questTypeId);
    // Whether a quest of that QuestType row counts the event: the same type
    // and exactly the same argument.
    static bool isMatch(int questTypeId, eQuestType type, int questArg);
    // Whether two QuestType rows count the same thing (type and argument);
    // false when either is missing.
    static bool isSameCount(int questTypeIdA, int questTypeIdB);
    // Whether a quest of the type is judged by its stored value; the others
    // read levels, ownership or counts from the databases.
    static bool isStoredValue(eQuestType type);

private:
    static int getCurQuestValue(int questTypeId, int storedValue);
};
