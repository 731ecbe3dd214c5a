// Daily quests over the fixture tables: DailyQuest rows 1 (levels 1-5) and
// 2 (1-10) are open to a new game's level 1, rows 1-5 to level 5, row 6
// only to 30-40. The reset minute (Common 10) is set to 300 (05:00).
#include "game/data/db/UserDailyQuestDB.h"

#include <optional>
#include <set>

#include "engine/json/Schema.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/CommonTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Drives the daily quest database under a controlled clock and checks which quests are drawn, how
// progress and completion are kept, and when a renewal replaces them. SetUp fixes the reset
// minute; a test then sets the time, calls the database or loads a prepared save, and compares the
// quests, the next reset moment and the file. The clock has to be set before a manager is created
// or a save is loaded, because the first reset moment and the renewal at load both depend on it.
const TimeSpan kSeoul = TimeSpan::fromHours(9);

class UserDailyQuestDBTest : public DatabaseTest {
protected:
    // A fatal assertion in the base SetUp only leaves that function, so this one has to check for
    // it and stop before it touches tables that may not be loaded.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        // The row has to exist before the patch below can refer to it by its id.
        addRowsOnce<CommonTable>(eTable::Common, 10, R"([{"id":10,"value":"300"}])");
        m_minute.emplace(eTable::Common, static_cast<int>(eCommon::DailyQuestResetMinute));
        (*m_minute)->value = "300";
        (*m_minute)->initialize();
    }
    UserDailyQuestDB* daily() { return db<UserDailyQuestDB>(eDB::DailyQuest); }
    // Gathers the ids in a set, so that comparisons do not depend on the order in which the quests
    // were drawn.
    std::set<int> questIds() {
        std::set<int> ids;
        for (const auto& [id, q] : daily()->quests()) ids.insert(id);
        return ids;
    }

    // Optional because the patch can only be built in SetUp, after the tables are loaded; it goes
    // away with the fixture at the end of each test.
    std::optional<RowPatch<CommonRow>> m_minute;
};

}  // namespace

TEST_F(UserDailyQuestDBTest, NextRenewalIsTodaysResetMinuteOnlyWhileItIsAhead) {
    struct Case {
        int hour, minute;
        DateTime expected;
    };
    // The day is judged by minutes since midnight against 300. 04:59 is minute 299, so today's
    // 05:00 is still ahead; 23:59 is minute 1439, so it is tomorrow's. Midnight is minute 0 of the
    // new day and therefore gets the same day's 05:00.
    const std::vector<Case> cases = {
        {4, 59, DateTime(2026, 3, 10, 5, 0, 0, 0, kSeoul)},
        // At the moment itself the renewal points at tomorrow, or the next load would renew again.
        {5, 0, DateTime(2026, 3, 11, 5, 0, 0, 0, kSeoul)},
        {5, 1, DateTime(2026, 3, 11, 5, 0, 0, 0, kSeoul)},
        {23, 59, DateTime(2026, 3, 11, 5, 0, 0, 0, kSeoul)},
        {0, 0, DateTime(2026, 3, 10, 5, 0, 0, 0, kSeoul)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        h.setNow(DateTime(2026, 3, 10, c.hour, c.minute, 0, 0, kSeoul));
        daily()->changeResetTime();
        EXPECT_TRUE(daily()->resetTime().sameRepresentation(c.expected)) << daily()->resetTime().toString();
    }
}

TEST_F(UserDailyQuestDBTest, ANewGameDrawsTheQuestsThereAreForLevelOne) {
    h.setNow(DateTime(2026, 3, 10, 4, 59, 0, 0, kSeoul));
    // Created only now, because the new game takes its reset moment from the clock: at 04:59 that
    // is 05:00 of the same day.
    m = savetest::freshManager<UserDatabaseManager>();
    // Only two rows are open to level 1: both are taken, none is made up.
    EXPECT_EQ(questIds(), (std::set<int>{1, 2}));
    for (const auto& [id, q] : daily()->quests()) {
        EXPECT_EQ(q.id, id);
        EXPECT_EQ(q.questValue, 0);
        EXPECT_FALSE(q.isCompleted);
    }
    EXPECT_TRUE(daily()->resetTime().sameRepresentation(DateTime(2026, 3, 10, 5, 0, 0, 0, kSeoul)));
}

TEST_F(UserDailyQuestDBTest, DrawsUpToCountRowsOpenToTheLevel) {
    // The arguments are the level and the largest number of quests. At level 30 only row 6 is
    // open, so asking for 3 yields 1; at level 50 no row is open and the earlier quest is cleared,
    // not kept.
    daily()->changeQuests(30, 3);
    EXPECT_EQ(questIds(), std::set<int>{6});
    daily()->changeQuests(50, 3);
    EXPECT_TRUE(questIds().empty());
    // With no quests there is none left unfinished, so an empty draw counts as all complete.
    EXPECT_TRUE(daily()->isAllComplete());
    // Five rows are open for three places, so the checks leave open which ones are taken. The
    // quests are keyed by id, so a row drawn twice would leave fewer than 3. Repeating the draw
    // gives a bad pick more chances to show.
    for (int draw = 0; draw < 5; ++draw) {
        daily()->changeQuests(5, 3);
        const auto ids = questIds();
        EXPECT_EQ(ids.size(), 3u);
        for (int id : ids) EXPECT_TRUE(id >= 1 && id <= 5) << id;
    }
}

// The file's renewal moment was written at +09:00; the game now runs under
// another offset. The moment is an instant: the wall clock does not decide.
TEST_F(UserDailyQuestDBTest, RenewalAtLoadFollowsTheInstantAcrossAChangeOfOffset) {
    struct Case {
        const char* name;
        DateTime now;
        bool renews;
        DateTime nextReset;  // after a renewal
    };
    const TimeSpan utc = TimeSpan::zero();
    // The saved moment, 05:00 at +09:00 on 11 March, is 20:00 UTC on 10 March. So 19:59 UTC is a
    // minute early, while 06:00 at +10:00 is exactly that instant. The next reset is then 05:00 in
    // the offset now in force: at 06:00 today's has passed, which gives 12 March.
    const std::vector<Case> cases = {
        {"a minute before, at UTC", DateTime(2026, 3, 10, 19, 59, 0, 0, utc), false, {}},
        {"at the moment, at UTC", DateTime(2026, 3, 10, 20, 0, 0, 0, utc), true,
         DateTime(2026, 3, 11, 5, 0, 0, 0, utc)},
        {"a minute before, same offset", DateTime(2026, 3, 11, 4, 59, 0, 0, kSeoul), false, {}},
        {"at the moment, at +10:00", DateTime(2026, 3, 11, 6, 0, 0, 0, TimeSpan::fromHours(10)), true,
         DateTime(2026, 3, 12, 5, 0, 0, 0, TimeSpan::fromHours(10))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Quest 2 is saved alone, with progress and completed, so that a renewal can be told from
        // a plain load: it adds quest 1 and puts quest 2 back to 0 and not completed.
        writeSave("DailyQuest", R"({"quests":{"2":{"id":2,"questValue":3,"isCompleted":true}},
                                     "resetTime":"2026-03-11T05:00:00+09:00"})");
        // The load decides on the renewal, so the clock has to be right before it.
        h.setNow(c.now);
        loadFresh();
        if (c.renews) {
            EXPECT_EQ(questIds(), (std::set<int>{1, 2}));
            EXPECT_EQ(daily()->getQuestValue(2), 0);
            EXPECT_FALSE(daily()->isComplete(2));
            EXPECT_TRUE(daily()->resetTime().sameRepresentation(c.nextReset)) << daily()->resetTime().toString();
        } else {
            EXPECT_EQ(questIds(), std::set<int>{2});
            EXPECT_EQ(daily()->getQuestValue(2), 3);
            EXPECT_TRUE(daily()->isComplete(2));
        }
        // A renewal at load is saved at once: a restart before any other save
        // finds it instead of drawing again. Without one the file stays.
        const Json saved = savedJson("DailyQuest");
        if (c.renews) {
            EXPECT_EQ(saved["resetTime"], c.nextReset.toString());
            EXPECT_EQ(saved["quests"].size(), 2u);
            EXPECT_EQ(saved["quests"]["2"]["questValue"], 0);
        } else {
            // The text keeps its +09:00 offset even when the clock runs at UTC, as the load did
            // not rewrite it.
            EXPECT_EQ(saved["resetTime"], "2026-03-11T05:00:00+09:00");
            EXPECT_EQ(saved["quests"]["2"]["questValue"], 3);
        }
    }
}

TEST_F(UserDailyQuestDBTest, ARenewalAtTheResetMomentDoesNotRenewAgainAtTheNextLoad) {
    // The saved moment equals the current time, so the load has to renew, and the empty quest list
    // is filled with 1 and 2.
    writeSave("DailyQuest", R"({"quests":{},"resetTime":"2026-03-10T05:00:00+09:00"})");
    h.setNow(DateTime(2026, 3, 10, 5, 0, 0, 0, kSeoul));
    loadFresh();
    ASSERT_EQ(questIds(), (std::set<int>{1, 2}));
    // The arguments are the type, the amount and then the grade. This progress and the completion
    // below act as marks: a second renewal would wipe both, even if it drew the same ids.
    daily()->increaseQuestValue(eQuestType::GetFishByType, 2, 3);  // quest 2 counts grade 3 fish
    daily()->complete(1);

    // The clock is now past the old moment of 10 March but well short of 11 March. The quests
    // survive only if the first renewal stored the new moment in the file.
    h.advanceClock(TimeSpan::fromSeconds(30));
    restart();
    EXPECT_EQ(daily()->getQuestValue(2), 2);
    EXPECT_TRUE(daily()->isComplete(1));
    EXPECT_TRUE(daily()->resetTime().sameRepresentation(DateTime(2026, 3, 11, 5, 0, 0, 0, kSeoul)));
}

TEST_F(UserDailyQuestDBTest, TheQuestWindowRenewsAndSavesOnlyOnceTheMomentHasCome) {
    h.setNow(DateTime(2026, 3, 10, 4, 0, 0, 0, kSeoul));
    m = savetest::freshManager<UserDatabaseManager>();
    // Only rows 1 and 2 are open at this level, so a renewal draws the same ids again. The value
    // falling from 1 to 0 is what gives it away.
    daily()->increaseQuestValue(eQuestType::GetFishByType, 1, 3);
    removeSave("DailyQuest");

    // One second before the moment, the call must neither touch the progress nor write a file.
    h.setNow(DateTime(2026, 3, 10, 4, 59, 59, 0, kSeoul));
    daily()->changeQuestsByResetTime();
    EXPECT_FALSE(hasSave("DailyQuest"));
    EXPECT_EQ(daily()->getQuestValue(2), 1);

    h.setNow(DateTime(2026, 3, 10, 5, 0, 0, 0, kSeoul));
    daily()->changeQuestsByResetTime();
    EXPECT_EQ(daily()->getQuestValue(2), 0);
    const Json saved = savedJson("DailyQuest");
    EXPECT_EQ(saved["resetTime"], "2026-03-11T05:00:00+09:00");
    EXPECT_EQ(saved["quests"]["2"]["questValue"], 0);
}

TEST_F(UserDailyQuestDBTest, ProgressAndCompletion) {
    ASSERT_EQ(questIds(), (std::set<int>{1, 2}));
    struct Case {
        eQuestType type;
        int arg;
        int expectedQuest2;
    };
    // Quest 2 counts GetFishByType with grade 3 only.
    const std::vector<Case> cases = {{eQuestType::GetFishByType, 3, 1},
                                     {eQuestType::GetFishByType, 2, 1},
                                     {eQuestType::GetFish, 0, 1},
                                     {eQuestType::GetFishByType, 3, 2}};
    // The cases run in order on the same quests, so the expected values build up: 1, 1, 1, 2. The
    // two events in the middle do not match quest 2, yet they still refresh the badge and write
    // the file, which is removed at the start of each round.
    for (const auto& c : cases) {
        clearRecords();
        removeSave("DailyQuest");
        daily()->increaseQuestValue(c.type, 1, c.arg);
        EXPECT_EQ(daily()->getQuestValue(2), c.expectedQuest2);
        EXPECT_EQ(daily()->getQuestValue(1), 0);
        EXPECT_EQ(badges(), std::vector<eMarkerType>{eMarkerType::DailyQuest});
        EXPECT_EQ(savedJson("DailyQuest")["quests"]["2"]["questValue"], c.expectedQuest2);
    }
    // Setting replaces the value where increasing would add to it: 2 becomes 5, not 7. That is
    // enough for quest 2 to be completed.
    daily()->setQuestValue(eQuestType::GetFishByType, 5, 3);
    EXPECT_EQ(daily()->getQuestValue(2), 5);
    EXPECT_TRUE(QuestHelper::canComplete(eQuestCategory::Daily, 2));

    removeSave("DailyQuest");
    daily()->complete(2);
    EXPECT_TRUE(daily()->isComplete(2));
    EXPECT_EQ(savedJson("DailyQuest")["quests"]["2"]["isCompleted"], true);
    // Quest 1 is still open, so one finished quest is not enough.
    EXPECT_FALSE(daily()->isAllComplete());

    // With the file gone, its absence afterwards proves that repeated and unknown completions
    // write nothing. An unknown id reads as value 0 and not complete.
    removeSave("DailyQuest");
    daily()->complete(2);  // already complete
    daily()->complete(77);  // not a current quest
    EXPECT_FALSE(hasSave("DailyQuest"));
    EXPECT_FALSE(daily()->isComplete(77));
    EXPECT_EQ(daily()->getQuestValue(77), 0);

    daily()->complete(1);
    EXPECT_TRUE(daily()->isAllComplete());
    // Asked without an id, the answer is no once both quests are completed: a finished quest
    // cannot be completed again.
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::Daily));
}

TEST_F(UserDailyQuestDBTest, SurvivesASaveAndALoad) {
    h.setNow(DateTime(2026, 3, 10, 12, 0, 0, 0, kSeoul));
    m = savetest::freshManager<UserDatabaseManager>();
    // Row 6 is out of reach for a new game at level 1, so finding it after the restart shows that
    // it was read from the file and not drawn.
    daily()->changeQuests(30, 3);
    daily()->increaseQuestValue(eQuestType::None, 0, 0);  // saves
    ASSERT_EQ(questIds(), std::set<int>{6});
    daily()->complete(6);
    // At 13:00 the reset on 11 March is still ahead, so the load has no reason to renew.
    h.advanceClock(TimeSpan::fromHours(1));
    restart();
    EXPECT_EQ(questIds(), std::set<int>{6});
    EXPECT_TRUE(daily()->isComplete(6));
    EXPECT_TRUE(daily()->resetTime().sameRepresentation(DateTime(2026, 3, 11, 5, 0, 0, 0, kSeoul)));
}

TEST_F(UserDailyQuestDBTest, SavedQuestsTheTablesLackAreDroppedAtLoad) {
    h.setNow(DateTime(2026, 3, 10, 12, 0, 0, 0, kSeoul));
    // The reset moment lies ahead of the current time on purpose. If it were due, a renewal would
    // replace the quests, and the loss of quest 9 would say nothing about the check against the
    // tables.
    writeSave("DailyQuest", R"({"quests":{"2":{"id":2,"questValue":1,"isCompleted":false},
                                         "9":{"id":9,"questValue":4,"isCompleted":false}},
                               "resetTime":"2026-03-11T05:00:00+09:00"})");
    engine::testing::LogCapture log;
    loadFresh();
    EXPECT_EQ(questIds(), std::set<int>{2});
    EXPECT_TRUE(log.contains("daily quest 9 is not in the tables, dropped"));
    // The quest that was kept goes on counting from its saved value: 1 + 1 = 2.
    daily()->increaseQuestValue(eQuestType::GetFishByType, 1, 3);
    EXPECT_EQ(daily()->getQuestValue(2), 2);
}

namespace {
// A calendar with daylight saving as in central Europe in 2026: +01:00, then
// +02:00 from 29 March 02:00 (02:00-03:00 is skipped) to 25 October 03:00.
DateTime centralEurope(const DateTime& wall) {
    const int64_t hour = TimeSpan::TicksPerHour;
    const int64_t summer = DateTime(2026, 3, 29, 2, 0, 0).ticks();
    // Winter time starts at 03:00 on the wall, so the hour from 02:00 to 03:00 that occurs twice
    // on this day is read as its first pass, at +02:00.
    const int64_t winter = DateTime(2026, 10, 25, 3, 0, 0).ticks();
    if (wall.ticks() < summer || wall.ticks() >= winter)
        return DateTime::fromTicks(wall.ticks(), TimeSpan::fromHours(1));
    // A time inside the skipped hour moves forward by one hour: 02:30 on 29 March becomes 03:30 at
    // +02:00.
    if (wall.ticks() < summer + hour) return DateTime::fromTicks(wall.ticks() + hour, TimeSpan::fromHours(2));
    return DateTime::fromTicks(wall.ticks(), TimeSpan::fromHours(2));
}
}  // namespace

TEST_F(UserDailyQuestDBTest, TheNextRenewalIsTheLocalResetMinuteAcrossDaylightSavingChanges) {
    // With this calendar installed, the offset of a reset moment has to come from its own date and
    // not from the current time.
    engine::Clock::setZone(centralEurope);
    const TimeSpan winter = TimeSpan::fromHours(1), summer = TimeSpan::fromHours(2);
    struct Case {
        const char* name;
        DateTime now, expected;
    };
    // In the first three cases the offset changes between now and the reset, so adding elapsed
    // hours by the wall clock would miss it. From noon on 28 March to 05:00 the next day only 16
    // hours pass, not 17; over the October change it is 18.
    const std::vector<Case> cases = {
        {"the day before summer time", DateTime(2026, 3, 28, 12, 0, 0, 0, winter),
         DateTime(2026, 3, 29, 5, 0, 0, 0, summer)},
        {"early on the day of the change", DateTime(2026, 3, 29, 1, 30, 0, 0, winter),
         DateTime(2026, 3, 29, 5, 0, 0, 0, summer)},
        {"the day before winter time", DateTime(2026, 10, 24, 12, 0, 0, 0, summer),
         DateTime(2026, 10, 25, 5, 0, 0, 0, winter)},
        {"an ordinary day", DateTime(2026, 3, 10, 12, 0, 0, 0, winter), DateTime(2026, 3, 11, 5, 0, 0, 0, winter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.setNow(c.now);
        daily()->changeResetTime();
        EXPECT_TRUE(daily()->resetTime().sameRepresentation(c.expected)) << daily()->resetTime().toString();
    }
}
