// The quest rules across the three families, over the fixture tables:
// QuestType 1 (patched per case) drives main quest 1 (track 1, need 2),
// daily quest 1 (need 3) and decoration 1 (need 5); QuestType 2 is
// (GetFishByType, 3) and drives main quest 2 and daily quest 2 (need 5).
#include "game/data/rules/QuestHelper.h"

#include "engine/json/Schema.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/tables/QuestTypeTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Gives the tests the three quest databases. Each getter looks its database up again on every
// call, so no test keeps a pointer across a reload.
class QuestHelperTest : public DatabaseTest {
protected:
    UserMainQuestDB* mainQuests() { return db<UserMainQuestDB>(eDB::MainQuest); }
    UserDailyQuestDB* daily() { return db<UserDailyQuestDB>(eDB::DailyQuest); }
    UserDecoDB* decos() { return db<UserDecoDB>(eDB::Deco); }
};

// A category value that is none of the three the helper handles, used to check the answers for an
// unknown category.
const auto kOther = static_cast<eQuestCategory>(7);

}  // namespace

TEST_F(QuestHelperTest, EventsCountIntoMainDailyAndDecorationQuestsInThatOrder) {
    // One patched type row is shared by a quest of each family, so a single GetFish event must
    // reach all three.
    RowPatch<QuestTypeRow> type(eTable::QuestType, 1);
    type->questType = eQuestType::GetFish;
    type->questArg = 0;
    ASSERT_EQ(daily()->quests().count(1), 1u);  // level 1 draws both open rows
    // With the saves removed, the files read further down can only exist if counting the event
    // wrote them, as the test makes no save call of its own.
    for (const char* name : {"MainQuest", "DailyQuest", "Deco"}) removeSave(name);

    QuestHelper::increaseQuestsValue(eQuestType::GetFish, 1, 0);
    EXPECT_EQ(mainQuests()->getQuestValue(1), 1);
    EXPECT_EQ(daily()->getQuestValue(1), 1);
    EXPECT_EQ(decos()->getQuestValue(1), 1);
    EXPECT_EQ(daily()->getQuestValue(2), 0);
    // The comparison covers order as well as content: main quest first, then daily quest, then the
    // combined marker. Decoration progress adds no badge.
    EXPECT_EQ(badges(),
              (std::vector<eMarkerType>{eMarkerType::MainQuest, eMarkerType::DailyQuest, eMarkerType::QuestAll}));
    EXPECT_EQ(savedJson("MainQuest")["quests"]["1"]["questValue"], 1);
    EXPECT_EQ(savedJson("DailyQuest")["quests"]["1"]["questValue"], 1);
    EXPECT_EQ(savedJson("Deco")["decos"]["1"]["questValue"], 1);

    // The typed event counts only quests naming grade 3.
    QuestHelper::increaseQuestsValue(eQuestType::GetFishByType, 1, 3);
    // Daily quest 2 goes from 0 to 1, while the untyped GetFish counts of main quest 1 and
    // decoration 1 stay at 1.
    EXPECT_EQ(daily()->getQuestValue(2), 1);
    EXPECT_EQ(mainQuests()->getQuestValue(1), 1);
    EXPECT_EQ(decos()->getQuestValue(1), 1);

    // Setting replaces the count instead of adding to it: a stored 1 becomes 9, not 10.
    QuestHelper::setQuestsValue(eQuestType::GetFish, 9, 0);
    EXPECT_EQ(mainQuests()->getQuestValue(1), 9);
    EXPECT_EQ(daily()->getQuestValue(1), 9);
    EXPECT_EQ(decos()->getQuestValue(1), 9);
}

TEST_F(QuestHelperTest, CurrentValueIsReadLiveForLevelOwnershipAndCountKinds) {
    // The stored value 7 serves as a marker. A case below that expects 7 is answered from the
    // stored count, and one that expects another number is read live from the owning database.
    writeSave("MainQuest", R"({"quests":{"1":{"id":1,"questValue":7,"isCompleted":false}}})");
    writeSave("Altar", R"({"altarId":2,"exp":0})");
    writeSave("House", R"({"tableId":2})");
    writeSave("Marina", R"({"tableId":0})");
    writeSave("Farm", R"({"tableId":3})");
    writeSave("Rod", R"({"tableId":3})");
    writeSave("Reel", R"({"tableId":2})");
    writeSave("FishingLine", R"({"tableId":1})");
    writeSave("Deco", R"({"decos":{"1":{"id":1,"questValue":0,"isCompleted":true}}})");
    // The files above take effect only through this load, so it has to follow the last
    // writeSave().
    loadFresh();

    RowPatch<QuestTypeRow> type(eTable::QuestType, 1);
    struct Case {
        eQuestType type;
        int arg;
        int expected;
    };
    // The level kinds return the level itself, while the ByType kinds of buildings, boats and maps
    // return 1 or 0. With the house at 2, argument 2 gives 1 and argument 3 gives 0.
    const std::vector<Case> cases = {
        {eQuestType::None, 0, 7},
        {eQuestType::AltarLevel, 0, 2},
        {eQuestType::HouseBuildByType, 2, 1},
        {eQuestType::HouseBuildByType, 3, 0},
        {eQuestType::MarinaBuildByType, 1, 0},  // not built
        {eQuestType::FarmBuildByType, 3, 1},
        {eQuestType::DecoCollection, 0, 1},
        {eQuestType::FishCollection, 0, 0},
        {eQuestType::RodLevel, 0, 3},
        {eQuestType::FishingLineLevel, 0, 1},
        {eQuestType::ReelLevel, 0, 2},
        {eQuestType::BoatMakeByType, 1, 0},
        {eQuestType::MapOpenByType, 1, 1},  // the starting map is held
        {eQuestType::MapOpenByType, 2, 0},
        {eQuestType::FishFarmFishSlot, 0, 7},
        {eQuestType::GetFish, 0, 7},
        {eQuestType::FishSale, 0, 7},
        {eQuestType::GetItemByType, 4, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The same quest is asked on every pass; changing its type row is what switches the source
        // of the value.
        type->questType = c.type;
        type->questArg = c.arg;
        EXPECT_EQ(QuestHelper::getCurQuestValue(eQuestCategory::MainTrack, 1), c.expected);
    }
}

TEST_F(QuestHelperTest, ALevelQuestCanBeCompletedOnceTheLevelReachesTheNeed) {
    // Main quest 1 (AltarLevel, need 2) whatever its stored value.
    EXPECT_EQ(QuestHelper::getNeedQuestValue(eQuestCategory::MainTrack, 1), 2);
    EXPECT_EQ(QuestHelper::getCurQuestValue(eQuestCategory::MainTrack, 1), 1);
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::MainTrack, 1));
    // Without an id the question covers the category as a whole, so it is false as long as no
    // track has a quest ready.
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::MainTrack));

    db<UserAltarDB>(eDB::Altar)->setLevel(2);
    EXPECT_TRUE(QuestHelper::canComplete(eQuestCategory::MainTrack, 1));
    EXPECT_TRUE(QuestHelper::canComplete(eQuestCategory::MainTrack));
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::Deco));  // altar level 2, need 5

    // For MainTrack the id is a track, not a quest. Completing track 1 moves it from quest 1 to
    // quest 2, and so the need read through the same id drops from 2 to 1.
    QuestHelper::complete(eQuestCategory::MainTrack, 1);
    EXPECT_EQ(mainQuests()->getQuestId(1), 2);
    EXPECT_EQ(QuestHelper::getNeedQuestValue(eQuestCategory::MainTrack, 1), 1);
    // One fish of grade 3 fills the need of 1, this time through a counted quest and not a level.
    QuestHelper::increaseQuestsValue(eQuestType::GetFishByType, 1, 3);
    EXPECT_TRUE(QuestHelper::canComplete(eQuestCategory::MainTrack, 1));
    QuestHelper::complete(eQuestCategory::MainTrack, 1);
    EXPECT_TRUE(QuestHelper::isComplete(eQuestCategory::MainTrack, 1));
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::MainTrack, 1));  // last quest done
}

TEST_F(QuestHelperTest, EachCategoryAnswersFromItsOwnTables) {
    EXPECT_EQ(QuestHelper::getNeedQuestValue(eQuestCategory::Daily, 2), 5);
    EXPECT_EQ(QuestHelper::getNeedQuestValue(eQuestCategory::Deco, 1), 5);
    // The stored value is raised to the full need of 5, so a helper that read it would answer 5
    // below instead of the altar level 1.
    decos()->increaseQuestValue(eQuestType::AltarLevel, 5, 0);
    // The decoration's type reads the altar level, not its stored value.
    EXPECT_EQ(QuestHelper::getCurQuestValue(eQuestCategory::Deco, 1), 1);

    // The decoration is completed although its value is 1 of 5: complete() does not insist on the
    // need, so a caller has to ask canComplete() first.
    QuestHelper::complete(eQuestCategory::Deco, 1);
    EXPECT_TRUE(QuestHelper::isComplete(eQuestCategory::Deco, 1));
    QuestHelper::complete(eQuestCategory::Daily, 2);
    EXPECT_TRUE(QuestHelper::isComplete(eQuestCategory::Daily, 2));

    // Unknown ids and categories answer false and 0 and change nothing.
    EXPECT_EQ(QuestHelper::getCurQuestValue(eQuestCategory::MainTrack, 9), 0);
    EXPECT_EQ(QuestHelper::getNeedQuestValue(eQuestCategory::Daily, 99), 0);
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::Deco, 99));
    EXPECT_FALSE(QuestHelper::isComplete(kOther, 1));
    EXPECT_EQ(QuestHelper::getCurQuestValue(kOther, 1), 0);
    EXPECT_EQ(QuestHelper::getNeedQuestValue(kOther, 1), 0);
    EXPECT_FALSE(QuestHelper::canComplete(kOther));
    // The file is removed first, so that its absence afterwards shows that completing in an
    // unknown category saved nothing.
    removeSave("MainQuest");
    QuestHelper::complete(kOther, 1);
    EXPECT_FALSE(hasSave("MainQuest"));

    // Main quest 101 names a QuestType row the table lacks: it cannot be evaluated.
    EXPECT_EQ(QuestHelper::getCurQuestValue(eQuestCategory::MainTrack, 2), 0);
    // The 2 is again a track, the one standing at main quest 101. The missing type row yields 0
    // and false rather than a completable quest.
    EXPECT_FALSE(QuestHelper::canComplete(eQuestCategory::MainTrack, 2));
}
