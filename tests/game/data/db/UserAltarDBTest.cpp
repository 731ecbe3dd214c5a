// The altar over the fixture Altar table: rows 1 (level 1) -> 2 (level 2) ->
// 3 (level 5, last). Most cases set the needs to 100, 200 and 300; the
// fixture's own last row needs 0.
#include "game/data/db/UserAltarDB.h"

#include <optional>

#include "engine/json/Schema.h"
#include "game/data/tables/AltarTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Checks the altar through two kinds of set-up: setNeeds() patches the table rows for one test,
// and startAt() places the altar by writing its file and loading it. Results are then read from
// the altar itself, from the saved JSON and from the recorded badges and messages. Tests that
// count records or look for a write clear the records or remove the file first, so that only the
// call under test can account for what they find.
class UserAltarDBTest : public DatabaseTest {
protected:
    // Looked up at each call, so a test can go on using it after loadFresh() or restart() has
    // replaced the manager.
    UserAltarDB* altar() { return db<UserAltarDB>(eDB::Altar); }
    void setNeeds(int first, int second, int last) {
        // emplace() destroys the patch already held, which restores the row, before the new patch
        // copies it. A second setNeeds() in one test therefore still saves the fixture's values,
        // not those of the first call.
        m_rows[0].emplace(eTable::Altar, 1);
        m_rows[1].emplace(eTable::Altar, 2);
        m_rows[2].emplace(eTable::Altar, 3);
        (*m_rows[0])->needExp = first;
        (*m_rows[1])->needExp = second;
        (*m_rows[2])->needExp = last;
    }
    // Puts the altar on a row with some experience through its file.
    void startAt(int altarId, int exp) {
        writeSave("Altar", R"({"altarId":)" + std::to_string(altarId) + R"(,"exp":)" + std::to_string(exp) + "}");
        loadFresh();
        // Comes last, so badges and messages sent while loading are not counted as the test's own.
        clearRecords();
    }
    std::size_t statusRefreshes() {
        std::size_t n = 0;
        for (const auto& name : sentNames()) n += name == "MsgUIRefreshStatus";
        return n;
    }

    // Empty until setNeeds() runs, because a RowPatch cannot exist without a row. The rows are
    // restored when the fixture is destroyed, also after a failed test.
    std::optional<RowPatch<AltarRow>> m_rows[3];
};

}  // namespace

TEST_F(UserAltarDBTest, ANewGameStartsAtTheFirstRowWithNoExperience) {
    EXPECT_EQ(altar()->altarId(), 1);
    EXPECT_EQ(altar()->exp(), 0);
    EXPECT_EQ(altar()->level(), 1);
    EXPECT_FALSE(altar()->isMaxLevel());
    m->saveAllDB();
    // The level is not in the file: it follows from the row that altarId names.
    EXPECT_EQ(savedJson("Altar"), Json::parse(R"({"isInitialized":true,"altarId":1,"exp":0})"));
}

TEST_F(UserAltarDBTest, SimulationFillsTheCurrentLevelFirstAndStartsEachFurtherOneFromZero) {
    setNeeds(100, 200, 300);
    struct Case {
        int altarId, exp, gain;
        int levels, left;
    };
    // The expected levels count the raises, not the level reached. From row 1 with 650: less 100,
    // 200 and 300 leaves 50 after 3 raises. From row 3, 10 + 890 = 900 is three times 300, so
    // nothing is left.
    const std::vector<Case> cases = {
        {1, 30, 300, 2, 30},  // 70 fills the first level, 200 the second
        {1, 0, 99, 0, 99},   {1, 0, 100, 1, 0},  {1, 0, 650, 3, 50},  // the last row goes on in steps of its own need
        {3, 10, 890, 3, 0},  {3, 10, 20, 0, 30}, {2, 199, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altarId << "/" << c.exp << " +" << c.gain);
        startAt(c.altarId, c.exp);
        const auto r = altar()->simulateLevel(c.gain);
        EXPECT_EQ(r.level, c.levels);
        EXPECT_EQ(r.exp, c.left);
        EXPECT_EQ(altar()->altarId(), c.altarId);  // nothing changes
        EXPECT_EQ(altar()->exp(), c.exp);
    }
}

// A last row that needs no experience would never use the gain up.
TEST_F(UserAltarDBTest, SimulationStopsAtALastRowThatNeedsNothing) {
    struct Case {
        int lastNeed, altarId, exp, gain;
        int levels, left;
    };
    // From row 2 with 5 + 40 = 45, the need of 25 is paid once and 20 stays. Starting on row 3
    // raises nothing and keeps the whole 45. A negative need stops the count just as 0 does.
    const std::vector<Case> cases = {
        {0, 2, 0, 25, 1, 0}, {0, 2, 5, 40, 1, 20}, {0, 3, 5, 40, 0, 45}, {-5, 2, 0, 30, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "need " << c.lastNeed << " from " << c.altarId);
        setNeeds(10, 25, c.lastNeed);
        startAt(c.altarId, c.exp);
        const auto r = altar()->simulateLevel(c.gain);
        EXPECT_EQ(r.level, c.levels);
        EXPECT_EQ(r.exp, c.left);
    }
}

TEST_F(UserAltarDBTest, AGainOfTwoLevelsRaisesTwiceThenStoresTheRemainder) {
    setNeeds(100, 200, 300);
    startAt(1, 30);
    // The load needed this file, but it must go now: the JSON compared below then has to come from
    // increaseExp().
    removeSave("Altar");
    altar()->increaseExp(300);

    EXPECT_EQ(altar()->altarId(), 3);
    EXPECT_EQ(altar()->level(), 5);
    // 30 + 300 = 330, less 100 and 200, leaves 30. It has to be stored even though a setExp() call
    // on the last row is ignored, as checked further down.
    EXPECT_EQ(altar()->exp(), 30);  // the remainder, not the 0 of reaching the last row
    EXPECT_TRUE(altar()->isMaxLevel());
    EXPECT_EQ(badges(), (std::vector<eMarkerType>{eMarkerType::QuestAll, eMarkerType::QuestAll}));
    // One refresh for each of the two raises and one for storing the remainder.
    EXPECT_EQ(statusRefreshes(), 3u);
    // The values are the levels of the rows entered, 2 and 5, not the row ids 2 and 3.
    EXPECT_EQ(taps.userProperties().at("User_Altar"), (std::vector<std::string>{"2 ~ 2", "5 ~ 5"}));
    EXPECT_EQ(savedJson("Altar"), Json::parse(R"({"isInitialized":true,"altarId":3,"exp":30})"));

    // At the last level a gain changes and saves nothing.
    removeSave("Altar");
    clearRecords();
    altar()->increaseExp(50);
    altar()->increaseLevel();
    altar()->setExp(7);
    EXPECT_EQ(altar()->exp(), 30);
    EXPECT_FALSE(hasSave("Altar"));
    EXPECT_TRUE(badges().empty());
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(UserAltarDBTest, ExactlyReachingTheNeedLevelsUpOnce) {
    setNeeds(100, 200, 300);
    startAt(1, 40);
    // 40 + 60 equals the need of 100, so the comparison must include equality. The remainder of 0
    // is still stored, which gives the second refresh.
    altar()->increaseExp(60);
    EXPECT_EQ(altar()->altarId(), 2);
    EXPECT_EQ(altar()->exp(), 0);
    EXPECT_EQ(badges(), std::vector<eMarkerType>{eMarkerType::QuestAll});
    EXPECT_EQ(statusRefreshes(), 2u);

    clearRecords();
    altar()->increaseExp(15);  // no level: one refresh, one save
    EXPECT_EQ(altar()->exp(), 15);
    EXPECT_TRUE(badges().empty());
    EXPECT_EQ(statusRefreshes(), 1u);
    EXPECT_EQ(savedJson("Altar")["exp"], 15);
}

TEST_F(UserAltarDBTest, LevelAndExperienceSetters) {
    removeSave("Altar");
    // Takes a level, not a row id: level 5 belongs to row 3.
    altar()->setLevel(5);
    EXPECT_EQ(altar()->altarId(), 3);
    EXPECT_EQ(savedJson("Altar")["altarId"], 3);
    EXPECT_EQ(statusRefreshes(), 1u);

    removeSave("Altar");
    altar()->setLevel(3);  // no row has level 3
    EXPECT_EQ(altar()->altarId(), 3);
    EXPECT_FALSE(hasSave("Altar"));

    // Leaves the last row first, since setExp() would change nothing there.
    altar()->setLevel(2);
    altar()->setExp(12);
    EXPECT_EQ(altar()->exp(), 12);
    EXPECT_EQ(savedJson("Altar")["exp"], 12);
}

TEST_F(UserAltarDBTest, SurvivesASaveAndALoadAndRefusesARowTheTableLacks) {
    setNeeds(100, 200, 300);
    altar()->increaseExp(150);
    restart();
    EXPECT_EQ(altar()->altarId(), 2);
    EXPECT_EQ(altar()->exp(), 50);

    engine::testing::LogCapture log;
    // The experience of 12 is dropped along with the unknown row, and the stray level of 9 has no
    // effect.
    writeSave("Altar", R"({"altarId":40,"exp":12,"level":9})");
    loadFresh();
    EXPECT_EQ(altar()->altarId(), 1);
    EXPECT_EQ(altar()->exp(), 0);
    EXPECT_TRUE(log.contains("altar row 40 is not in the tables, back to row 1"));
}
