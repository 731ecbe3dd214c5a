// Tutorial steps over the fixture Tutorial table: 1 -> 2 -> end (patched
// per case to make longer, broken or circular chains).
#include "game/data/db/UserTutorialDB.h"

#include <optional>

#include "engine/json/Schema.h"
#include "game/data/tables/TutorialTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// The tests check how finished tutorial steps are stored and how a load spreads them along the
// chain given by nextId. Completing a step marks that step alone and saves at once; following the
// chain is left to the next load, which changes memory but not the file. The table therefore has
// to be patched and the save written before loading. The step list always matches the table's two
// rows, whatever the file holds.
class UserTutorialDBTest : public DatabaseTest {
protected:
    UserTutorialDB* tutorials() { return db<UserTutorialDB>(eDB::Tutorial); }
};

}  // namespace

TEST_F(UserTutorialDBTest, ANewGameHasEveryStepOpen) {
    EXPECT_EQ(tutorials()->tutorials().size(), 2u);
    EXPECT_FALSE(tutorials()->isCompleted(1));
    EXPECT_FALSE(tutorials()->isCompleted(2));
    EXPECT_FALSE(tutorials()->isAllCompleted());
    m->saveAllDB();
    EXPECT_EQ(savedJson("Tutorial"),
              Json::parse(R"({"isInitialized":true,"tutorials":{"1":{"isComplete":false},"2":{"isComplete":false}}})"));
}

// Completing a step completes the steps after it in its chain, at load.
TEST_F(UserTutorialDBTest, LoadCompletesAlongTheChains) {
    // One save file and one link for row 2, with the state expected after the load. A null logged
    // means that no message is checked.
    struct Case {
        const char* name;
        int nextOfTwo;  // nextId of row 2
        const char* file;
        bool one, two, all;
        const char* logged;
    };
    // Chains run forward only: with 1 done, 2 follows, but with 2 done, 1 stays open. In the
    // circular case 2 leads to 1, which is marked, and the walk stops on meeting 2 again. A link
    // to row 99 ends the walk but keeps what was marked.
    const std::vector<Case> cases = {
        {"first step done", 0, R"({"tutorials":{"1":{"isComplete":true}}})", true, true, true, nullptr},
        {"second step done", 0, R"({"tutorials":{"2":{"isComplete":true}}})", false, true, false, nullptr},
        {"nothing done", 0, R"({"tutorials":{"1":{"isComplete":false}}})", false, false, false, nullptr},
        {"a chain into a missing row", 99, R"({"tutorials":{"1":{"isComplete":true}}})", true, true, true,
         "tutorial chain from 1 names no row 99"},
        {"a circular chain", 1, R"({"tutorials":{"2":{"isComplete":true}}})", true, true, true,
         "tutorial chain from 2 comes back to 2"},
        {"a step the table lacks", 0, R"({"tutorials":{"5":{"isComplete":true},"1":{"isComplete":false}}})", false,
         false, false, "tutorial 5 is not in the tables, dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The patch has to be in place before the load, because that is when the links are
        // followed.
        RowPatch<TutorialRow> two(eTable::Tutorial, 2);
        two->nextId = c.nextOfTwo;
        writeSave("Tutorial", c.file);
        engine::testing::LogCapture log;
        loadFresh();
        EXPECT_EQ(tutorials()->isCompleted(1), c.one);
        EXPECT_EQ(tutorials()->isCompleted(2), c.two);
        EXPECT_EQ(tutorials()->isAllCompleted(), c.all);
        // Row 2 is added as open when the file lacks it, and step 5 is dropped, so the count stays
        // at 2.
        EXPECT_EQ(tutorials()->tutorials().size(), 2u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
        // The completions reach the file with the next save only.
        EXPECT_EQ(savedJson("Tutorial"), Json::parse(c.file));
    }
}

TEST_F(UserTutorialDBTest, CompleteMarksOneStepAndSaves) {
    removeSave("Tutorial");
    // A step without a table row is ignored: nothing is marked and no file is written.
    tutorials()->complete(42);
    EXPECT_FALSE(hasSave("Tutorial"));
    EXPECT_FALSE(tutorials()->isCompleted(42));

    tutorials()->complete(2);
    EXPECT_TRUE(tutorials()->isCompleted(2));
    EXPECT_FALSE(tutorials()->isCompleted(1));  // only at load do chains count
    EXPECT_FALSE(tutorials()->isAllCompleted());
    EXPECT_EQ(savedJson("Tutorial")["tutorials"]["2"]["isComplete"], true);

    // The steps can be completed in any order; the total turns true once the last open one is
    // done.
    tutorials()->complete(1);
    EXPECT_TRUE(tutorials()->isAllCompleted());
    EXPECT_TRUE(tutorials()->checkAllCompleted());
}

TEST_F(UserTutorialDBTest, CompleteAllSavesEveryStepAndALoadSeesThemAll) {
    // Without the old file, the content checked below must come from completeAll's own save.
    removeSave("Tutorial");
    tutorials()->completeAll();
    EXPECT_TRUE(tutorials()->isCompleted(1));
    EXPECT_TRUE(tutorials()->isCompleted(2));
    EXPECT_EQ(savedJson("Tutorial")["tutorials"], Json::parse(R"({"1":{"isComplete":true},"2":{"isComplete":true}})"));
    restart();
    EXPECT_TRUE(tutorials()->isAllCompleted());
}

TEST_F(UserTutorialDBTest, SurvivesASaveAndALoad) {
    // Step 2 is the one to test with: after completing step 1, the load would mark 2 as well, and
    // the saved state could not be told from the chain's effect.
    tutorials()->complete(2);
    restart();
    EXPECT_TRUE(tutorials()->isCompleted(2));
    EXPECT_FALSE(tutorials()->isCompleted(1));
    EXPECT_FALSE(tutorials()->isAllCompleted());
}
