// Costumes over the fixture Character table (rows 1, 2, 3).
#include "game/data/db/UserCharacterDB.h"

#include "engine/json/Schema.h"
#include "game/data/db/UserStatusDB.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Checks which costumes are owned and worn, by comparing the database in memory with the Character
// save, the messages sent and the status power. The tests reach the databases through the two
// accessors and act through acquire, equip or a load of a prepared file. Saves and records are
// cleared before an action, so that whatever is found afterwards comes from it.
class UserCharacterDBTest : public DatabaseTest {
protected:
    UserCharacterDB* characters() { return db<UserCharacterDB>(eDB::Character); }
    UserStatusDB* status() { return db<UserStatusDB>(eDB::Status); }
};

}  // namespace

TEST_F(UserCharacterDBTest, ANewGameOwnsAndWearsCharacterOne) {
    EXPECT_EQ(characters()->equipId(), 1);
    EXPECT_EQ(characters()->characters().size(), 1u);
    EXPECT_TRUE(characters()->isAcquired(1));
    m->saveAllDB();
    EXPECT_EQ(savedJson("Character"), Json::parse(R"({"isInitialized":true,"equipId":1,"characters":{"1":{}}})"));
}

TEST_F(UserCharacterDBTest, AcquireOwnsOnceRefreshesTheCostumesAndTheStatus) {
    removeSave("Character");
    // Plants a value that a recalculation would overwrite: finding a power other than -1 below
    // shows that acquire refreshed the status.
    status()->setCheatPower(-1.f);
    characters()->acquire(2);
    EXPECT_TRUE(characters()->isAcquired(2));
    EXPECT_EQ(sentNames(), std::vector<std::string>{"MsgUIRefreshCostume"});
    EXPECT_NE(status()->power(), -1.f);
    EXPECT_EQ(savedJson("Character")["characters"], Json::parse(R"({"1":{},"2":{}})"));

    // Without the old file and records, any write or message caused by acquiring an owned id again
    // would show.
    removeSave("Character");
    clearRecords();
    characters()->acquire(2);
    EXPECT_FALSE(hasSave("Character"));
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(UserCharacterDBTest, EquipWearsAnyPositiveId) {
    removeSave("Character");
    characters()->equip(0);
    characters()->equip(-2);
    EXPECT_EQ(characters()->equipId(), 1);
    EXPECT_FALSE(hasSave("Character"));
    EXPECT_TRUE(sentNames().empty());

    characters()->equip(3);  // not owned: the costume panel decides, not the database
    EXPECT_EQ(characters()->equipId(), 3);
    EXPECT_FALSE(characters()->isAcquired(3));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"MsgUIRefreshCostume", "MsgChangeCharacter"}));
    EXPECT_EQ(savedJson("Character")["equipId"], 3);
}

TEST_F(UserCharacterDBTest, SurvivesASaveAndALoad) {
    // Nothing here calls a save before the restart, so acquire and equip must have written the
    // file themselves.
    characters()->acquire(3);
    characters()->equip(3);
    restart();
    EXPECT_EQ(characters()->equipId(), 3);
    EXPECT_TRUE(characters()->isAcquired(1));
    EXPECT_TRUE(characters()->isAcquired(3));
    EXPECT_FALSE(characters()->isAcquired(2));
}

TEST_F(UserCharacterDBTest, LoadOwnsCharacterOneWhenNothingIsOwnedAndDropsUnknownIds) {
    struct Case {
        const char* json;
        std::vector<int> owned;
        int equipped;
        const char* logged;
    };
    // Ownership and the worn id are mended separately. A missing or empty map becomes {1}, yet a
    // worn 2 stays although it is not owned. In the last case dropping 9 empties the map, so 1 is
    // owned, and the worn 9 falls back to 1 as well.
    const std::vector<Case> cases = {
        {R"({"equipId":2})", {1}, 2, nullptr},
        {R"({"equipId":2,"characters":{}})", {1}, 2, nullptr},
        {R"({"equipId":2,"characters":{"2":{},"3":{}}})", {2, 3}, 2, nullptr},
        {R"({"equipId":2,"characters":{"2":{},"9":{}}})", {2}, 2, "character 9 is not in the tables, dropped"},
        {R"({"equipId":9,"characters":{"9":{}}})", {1}, 1, "equipped character 9 is not in the tables, back to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        writeSave("Character", c.json);
        engine::testing::LogCapture log;
        loadFresh();
        std::vector<int> owned;
        // The ids are compared as a list, so the map has to yield them in ascending order.
        for (const auto& [id, ch] : characters()->characters()) owned.push_back(id);
        EXPECT_EQ(owned, c.owned);
        EXPECT_EQ(characters()->equipId(), c.equipped);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
    }
}
