// Decoration quests over the fixture tables: Deco 1 is active (QuestType 1,
// AltarLevel 0, need 5); Deco 2 is inactive (QuestType 2, GetFishByType 3).
#include "game/data/db/UserDecoDB.h"

#include "engine/json/Schema.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Checks how decoration quests gain progress, are completed once and come back from a save. The
// tests send quest events, complete entries or load a prepared file, then compare the entries with
// the badges, the analytics events and the Deco file. The file is removed before the actions whose
// saving is under test, so its presence or absence tells whether they wrote.
class UserDecoDBTest : public DatabaseTest {
protected:
    UserDecoDB* decos() { return db<UserDecoDB>(eDB::Deco); }
};

}  // namespace

TEST_F(UserDecoDBTest, ANewGameHoldsOneEntryPerActiveRow) {
    ASSERT_EQ(decos()->decos().size(), 1u);
    EXPECT_EQ(decos()->decos().at(1).id, 1);
    EXPECT_FALSE(decos()->isComplete(1));
    EXPECT_EQ(decos()->getCompletedCount(), 0);
}

TEST_F(UserDecoDBTest, EventsRaiseMatchingDecorationsRefreshTheQuestBadgesAndSave) {
    struct Case {
        eQuestType type;
        int arg;
        bool set;
        int expected;
    };
    // The cases share one database and build on each other. Adding 2 gives 2; the wrong argument
    // and the wrong type leave it there; setting 2 keeps 2 where adding would give 4; the last
    // addition does reach 4. Events that match nothing still refresh the badge and save.
    const std::vector<Case> cases = {{eQuestType::AltarLevel, 0, false, 2},
                                     {eQuestType::AltarLevel, 1, false, 2},
                                     {eQuestType::GetFishByType, 3, false, 2},
                                     {eQuestType::AltarLevel, 0, true, 2},
                                     {eQuestType::AltarLevel, 0, false, 4}};
    for (const auto& c : cases) {
        clearRecords();
        removeSave("Deco");
        if (c.set) decos()->setQuestValue(c.type, 2, c.arg);
        else decos()->increaseQuestValue(c.type, 2, c.arg);
        EXPECT_EQ(decos()->getQuestValue(1), c.expected);
        EXPECT_EQ(badges(), std::vector<eMarkerType>{eMarkerType::QuestAll});
        EXPECT_EQ(savedJson("Deco")["decos"]["1"]["questValue"], c.expected);
    }
}

TEST_F(UserDecoDBTest, CompletingWinsTheDecorationOnceAndLogsIt) {
    removeSave("Deco");
    // The progress is still 0 of the needed 5, and the call succeeds all the same: whoever calls
    // complete has to check the progress first.
    decos()->complete(1);
    EXPECT_TRUE(decos()->isComplete(1));
    EXPECT_EQ(decos()->getCompletedCount(), 1);
    EXPECT_EQ(savedJson("Deco")["decos"]["1"]["isCompleted"], true);
    ASSERT_EQ(taps.events.size(), 1u);
    EXPECT_EQ(taps.events[0].name, "EventDeco");
    EXPECT_EQ(taps.events[0].parameterName, "GetDeco");
    EXPECT_EQ(taps.events[0].parameterValue, "Id_1");

    removeSave("Deco");
    decos()->complete(1);  // already won
    decos()->complete(2);  // not held (inactive row)
    EXPECT_FALSE(hasSave("Deco"));
    EXPECT_EQ(taps.events.size(), 1u);
    EXPECT_EQ(decos()->getQuestValue(2), 0);
    EXPECT_FALSE(decos()->isComplete(2));
}

TEST_F(UserDecoDBTest, LoadKeepsRowsMadeInactiveAndDropsRowsTheTablesLack) {
    // Row 2 is inactive, so a new game would not hold it, but progress already saved for it is
    // kept. Only 9, which has no row at all, is dropped.
    writeSave("Deco", R"({"decos":{"1":{"id":1,"questValue":5,"isCompleted":true},
                                   "2":{"id":2,"questValue":3,"isCompleted":false},
                                   "9":{"id":9,"questValue":1,"isCompleted":true}}})");
    engine::testing::LogCapture log;
    loadFresh();
    EXPECT_EQ(decos()->decos().size(), 2u);
    EXPECT_TRUE(decos()->isComplete(1));
    EXPECT_EQ(decos()->getQuestValue(2), 3);
    EXPECT_EQ(decos()->getCompletedCount(), 1);  // 9 no longer counts
    EXPECT_TRUE(log.contains("decoration 9 is not in the tables, dropped"));
}

TEST_F(UserDecoDBTest, SurvivesASaveAndALoad) {
    decos()->increaseQuestValue(eQuestType::AltarLevel, 3, 0);
    decos()->complete(1);
    restart();
    EXPECT_TRUE(decos()->isComplete(1));
    EXPECT_EQ(decos()->getQuestValue(1), 3);
}
