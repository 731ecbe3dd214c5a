// Main quest tracks over the fixture tables: track 1 walks MainQuest 1 -> 2
// (last), track 2 holds the single quest 101. QuestType 1 is (AltarLevel, 0)
// and QuestType 2 is (GetFishByType, 3); MainQuest 1 uses type 1 and 2 uses type 2.
#include "game/data/db/UserMainQuestDB.h"

#include "engine/json/Schema.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/QuestTypeTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

class UserMainQuestDBTest : public DatabaseTest {
protected:
    UserMainQuestDB* quests() { return db<UserMainQuestDB>(eDB::MainQuest); }
};

}  // namespace

TEST_F(UserMainQuestDBTest, ANewGameOpensEveryTrackAtItsFirstQuest) {
    ASSERT_EQ(quests()->quests().size(), 2u);
    EXPECT_EQ(quests()->getQuestId(1), 1);
    EXPECT_EQ(quests()->getQuestId(2), 101);
    EXPECT_EQ(quests()->getQuestValue(1), 0);
    EXPECT_FALSE(quests()->isComplete(1));
    // Tracks not held answer 0 and false.
    EXPECT_EQ(quests()->getQuestId(9), 0);
    EXPECT_EQ(quests()->getQuestValue(9), 0);
    EXPECT_FALSE(quests()->isComplete(9));
}

// An event counts only into quests of exactly its type and argument.
TEST_F(UserMainQuestDBTest, EventsCountIntoQuestsOfTheirTypeAndArgument) {
    RowPatch<QuestTypeRow> type(eTable::QuestType, 1);
    struct Case {
        eQuestType rowType;
        int rowArg;
        eQuestType event;
        int eventArg;
        bool counts;
    };
    const std::vector<Case> cases = {
        {eQuestType::GetFishByType, 3, eQuestType::GetFishByType, 3, true},
        {eQuestType::GetFishByType, 3, eQuestType::GetFishByType, 2, false},
        {eQuestType::GetFishByType, 3, eQuestType::GetFish, 0, false},
        {eQuestType::GetFish, 0, eQuestType::GetFish, 0, true},
        {eQuestType::GetFish, 0, eQuestType::GetFish, 3, false},
        {eQuestType::GetFish, 0, eQuestType::GetFishByType, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row (" << int(c.rowType) << "," << c.rowArg << ") event (" << int(c.event)
                                        << "," << c.eventArg << ")");
        type->questType = c.rowType;
        type->questArg = c.rowArg;
        const int before = quests()->getQuestValue(1);
        removeSave("MainQuest");
        clearRecords();

        quests()->increaseQuestValue(c.event, 2, c.eventArg);

        EXPECT_EQ(quests()->getQuestValue(1), before + (c.counts ? 2 : 0));
        EXPECT_EQ(quests()->getQuestValue(2), 0);  // its quest's type names no row
        // Badges and the save follow every event, also one that matched nothing.
        EXPECT_EQ(badges(), std::vector<eMarkerType>{eMarkerType::MainQuest});
        ASSERT_TRUE(hasSave("MainQuest"));
        EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["questValue"], quests()->getQuestValue(1));
    }
}

TEST_F(UserMainQuestDBTest, SetReplacesTheValueOfMatchingQuests) {
    quests()->increaseQuestValue(eQuestType::AltarLevel, 4, 0);
    quests()->setQuestValue(eQuestType::AltarLevel, 1, 0);
    EXPECT_EQ(quests()->getQuestValue(1), 1);
    quests()->setQuestValue(eQuestType::AltarLevel, 7, 5);  // another argument
    EXPECT_EQ(quests()->getQuestValue(1), 1);
    EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["questValue"], 1);
}

TEST_F(UserMainQuestDBTest, CompletingWalksTheTrackAndKeepsItsProgress) {
    quests()->increaseQuestValue(eQuestType::AltarLevel, 3, 0);
    removeSave("MainQuest");

    quests()->complete(1);
    EXPECT_EQ(quests()->getQuestId(1), 2);
    EXPECT_FALSE(quests()->isComplete(1));
    EXPECT_EQ(quests()->getQuestValue(1), 0);  // quest 2 counts something else: from zero
    EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["id"], 2);
    EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["questValue"], 0);

    quests()->complete(1);  // quest 2 is the last of the track
    EXPECT_TRUE(quests()->isComplete(1));
    EXPECT_EQ(quests()->getQuestId(1), 2);
    EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["isCompleted"], true);

    // A completed quest still counts events.
    quests()->increaseQuestValue(eQuestType::GetFishByType, 1, 3);
    EXPECT_EQ(quests()->getQuestValue(1), 1);

    // Completing again, or a track not held, changes and saves nothing.
    removeSave("MainQuest");
    quests()->complete(1);
    quests()->complete(42);
    EXPECT_FALSE(hasSave("MainQuest"));

    quests()->complete(2);  // nextId -1 ends the track too
    EXPECT_TRUE(quests()->isComplete(2));
    EXPECT_EQ(quests()->getQuestId(2), 101);
}

// The count carries on into the next quest only when it counts the same
// thing (type and argument); quest 2 is given quest 1's type or another.
TEST_F(UserMainQuestDBTest, TheCountCarriesOnOnlyIntoAQuestOfTheSameType) {
    struct Case {
        const char* name;
        int nextQuestTypeId;
        int carried;
    };
    for (const Case& c :
         {Case{"same type", 1, 3}, Case{"another type", 2, 0}, Case{"same type, another argument", 91, 0}}) {
        SCOPED_TRACE(c.name);
        addRowsOnce<QuestTypeTable>(
            eTable::QuestType, 91,
            R"([{"id":91,"questType":1,"questArg":5,"titleLinkId":1201,"descLinkId":1202,"useDescArg":false}])");
        m = savetest::freshManager<UserDatabaseManager>();
        RowPatch<MainQuestRow> next(eTable::MainQuest, 2);
        next->questTypeId = c.nextQuestTypeId;
        quests()->setQuestValue(eQuestType::AltarLevel, 3, 0);
        quests()->complete(1);
        EXPECT_EQ(quests()->getQuestId(1), 2);
        EXPECT_EQ(quests()->getQuestValue(1), c.carried);
        EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["questValue"], c.carried);
    }
}

TEST_F(UserMainQuestDBTest, SurvivesASaveAndALoad) {
    quests()->complete(1);
    quests()->increaseQuestValue(eQuestType::GetFishByType, 5, 3);
    quests()->complete(2);
    restart();
    EXPECT_EQ(quests()->getQuestId(1), 2);
    EXPECT_EQ(quests()->getQuestValue(1), 5);
    EXPECT_FALSE(quests()->isComplete(1));
    EXPECT_TRUE(quests()->isComplete(2));
}

TEST_F(UserMainQuestDBTest, SavedTracksAndQuestsTheTablesLackAreDroppedAtLoad) {
    writeSave("MainQuest", R"({"quests":{
        "1":{"id":55,"questValue":9,"isCompleted":false},
        "2":{"id":101,"questValue":4,"isCompleted":false},
        "7":{"id":1,"questValue":2,"isCompleted":false}}})");
    engine::testing::LogCapture log;
    loadFresh();
    EXPECT_EQ(quests()->quests().size(), 2u);
    EXPECT_EQ(quests()->getQuestId(1), 1);  // its quest went: the track starts again
    EXPECT_EQ(quests()->getQuestValue(1), 0);
    EXPECT_EQ(quests()->getQuestValue(2), 4);  // untouched
    EXPECT_EQ(quests()->quests().count(7), 0u);
    EXPECT_TRUE(log.contains("track 7 is not in the tables"));
    EXPECT_TRUE(log.contains("quest 55 of track 1 is not in the tables"));
}
