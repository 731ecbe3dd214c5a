// The fishing status: the bait grade and its saving, the derived values of the
// gear and the boat, the bait's hit points.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/flow/FlowTaps.h"
#include "game/data/db/UserBoatDB.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/flow/msg/MsgRefreshBaitColor.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// The tests watch the status database recompute its values from rod, reel, line and boat, and
// count down the bait's hit points. Equipping gear or a boat leads to a recalculation, which also
// refills the bait. The bait grade is the part seen in the status file; derived values and hit
// points live in memory. Effects on the screen are checked through recorded sounds and messages,
// so records are cleared just before the step of interest. This helper lists the bait colours sent
// since the last clearing, oldest first.
std::vector<eFishGradeType> baitColours() {
    std::vector<eFishGradeType> out;
    for (const auto& m : flowtest::SentMsgs::of<MsgRefreshBaitColor>()) out.push_back(m->type());
    return out;
}

}  // namespace

class UserStatusDBTest : public DatabaseTest {};

TEST_F(UserStatusDBTest, TheCommonValuesAreReadAndTheBaitIsFull) {
    auto* status = db<UserStatusDB>(eDB::Status);
    // Fixture Common: BaitHp " 30 ", HangedReelSpeed 4.5, ReelSpeed 0.25.
    EXPECT_EQ(status->baitHp(), 30);
    // A new status starts with the bait at its maximum.
    EXPECT_EQ(status->curBaitHp(), 30);
    EXPECT_FLOAT_EQ(status->hangedReelSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(status->reelSpeed(), 0.25f);
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Small);
    // No boat equipped: the boat values stay as constructed.
    EXPECT_EQ(status->maxCarry(), 0);
    EXPECT_EQ(status->boatSpeed(), 0.f);
    EXPECT_EQ(status->boatMove(), 0.f);
}

TEST_F(UserStatusDBTest, DamageTakesOneHitPointAndShowsWhatIsLeft) {
    // The expected result of one more hit after a number of earlier ones. With 28 before, 2 points
    // are left, the hit leaves 1 and the text shows it; with 29 before, the hit leaves 0 and no
    // text is sent.
    struct Case {
        int hitsBefore;  // setDamage calls before the one looked at
        int left;
        bool text;
    };
    // 30 hit points: at 30 one is taken; at 1 the last goes without a text; at 0 it stays 0.
    for (const auto& c : std::vector<Case>{{0, 29, true}, {28, 1, true}, {29, 0, false}, {30, 0, false}}) {
        SCOPED_TRACE(c.hitsBefore);
        // A new manager gives each case a full bait. The status is fetched after it, since a
        // pointer from the previous manager would be out of date.
        newManager();
        auto* status = db<UserStatusDB>(eDB::Status);
        for (int i = 0; i < c.hitsBefore; ++i) status->setDamage();
        // The earlier hits sent sounds and texts too; clearing them leaves the records of the one
        // hit under test.
        clearRecords();
        status->setDamage();
        EXPECT_EQ(status->curBaitHp(), c.left);
        // The hit sound plays even when no point is left to take.
        EXPECT_EQ(flowtest::PlayedSounds::ids(), std::vector<int>{11007});
        const auto texts = flowtest::SentMsgs::of<MsgUIPopTriggerTextEffect>();
        // This has to stop the test on a mismatch, because the first text is read right below.
        ASSERT_EQ(texts.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(texts[0]->type(), UITriggerTextEffect::Type::Damage);
            EXPECT_EQ(texts[0]->text(), std::to_string(c.left));
            EXPECT_TRUE(texts[0]->args().empty());
        }
        EXPECT_EQ(savedJson("Status"), Json());  // hit points are not saved
    }
    // The last case left this bait at 0, so the reset is seen to go all the way back to 30.
    auto* status = db<UserStatusDB>(eDB::Status);
    status->resetBaitHp();
    EXPECT_EQ(status->curBaitHp(), 30);
}

TEST_F(UserStatusDBTest, EveryRecalculationRefillsTheBait) {
    auto* status = db<UserStatusDB>(eDB::Status);
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The order matters: the bait put on by the second step is what the third takes off. Both
    // reach the status through the equipment database, with no direct call to calculate.
    const std::vector<Step> steps = {
        {"calculate", [&] { status->calculate(); }},
        {"equip", [&] { equips->equip(eEquipmentType::FishBait, 3021); }},
        {"unequip", [&] { equips->unequip(eEquipmentType::FishBait); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < 5; ++i) status->setDamage();
        // Five hits take 30 down to 25. This also checks the step before, since without its refill
        // the value would be 20.
        ASSERT_EQ(status->curBaitHp(), 25);
        s.change();
        EXPECT_EQ(status->curBaitHp(), 30);
    }
}

TEST_F(UserStatusDBTest, CheatValuesHoldUntilTheNextCalculation) {
    auto* status = db<UserStatusDB>(eDB::Status);
    // The computed values are kept for comparison, so the test does not depend on which gear the
    // fixture equips. The same inputs give the same floats, so exact equality holds.
    const float power = status->power();
    const float length = status->length();
    status->setCheatPower(999.f);
    status->setCheatLength(77.f);
    EXPECT_EQ(status->power(), 999.f);
    EXPECT_EQ(status->length(), 77.f);
    status->calculate();
    EXPECT_EQ(status->power(), power);
    EXPECT_EQ(status->length(), length);
}

TEST_F(UserStatusDBTest, AChangedBaitGradeIsSavedAtOnce) {
    auto* status = db<UserStatusDB>(eDB::Status);
    // The counter starts before the first change, so the counts below are totals: 1 after the
    // change to Huge, still 1 after repeating it, 2 after the reset.
    SaveWrites saves("Status");

    status->setCurBaitSize(eFishGradeType::Huge);  // paid for with a fish
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Huge);
    EXPECT_EQ(savedJson("Status")["curBaitSize"], 4);
    EXPECT_EQ(baitColours(), std::vector<eFishGradeType>{eFishGradeType::Huge});

    status->setCurBaitSize(eFishGradeType::Huge);  // the same grade: recoloured, not rewritten
    EXPECT_EQ(saves.count(), 1u);
    // Both calls sent a colour, although only the first one wrote the file.
    EXPECT_EQ(baitColours().size(), 2u);

    engine::testing::LogCapture log;
    status->resetBaitSize();
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Small);
    EXPECT_EQ(savedJson("Status")["curBaitSize"], 1);
    EXPECT_TRUE(log.contains("Small"));
    EXPECT_EQ(saves.count(), 2u);
}

TEST_F(UserStatusDBTest, TheSavedGradeComesBackAtLoad) {
    struct Case {
        const char* file;
        eFishGradeType expected;
    };
    // Grade 5 is taken as it is. The numbers 0 and 9 are not accepted, and like a missing member
    // they give Small.
    for (const auto& c : std::vector<Case>{{R"({"curBaitSize":5})", eFishGradeType::BigHuge},
                                           {R"({"curBaitSize":0})", eFishGradeType::Small},
                                           {R"({"curBaitSize":9})", eFishGradeType::Small},
                                           {R"({})", eFishGradeType::Small}}) {
        SCOPED_TRACE(c.file);
        writeSave("Status", c.file);
        const Json before = savedJson("Status");
        m = savetest::freshManager<UserDatabaseManager>();
        // Clearing between making the manager and loading leaves only the colours sent by the load
        // itself.
        clearRecords();
        m->loadAllDB();
        auto* status = db<UserStatusDB>(eDB::Status);
        EXPECT_EQ(status->curBaitSize(), c.expected);
        // A refused number stays in the file: after loading 9 the grade is Small, but the file
        // still says 9.
        EXPECT_EQ(savedJson("Status"), before);  // loading rewrites nothing
        if (c.expected != eFishGradeType::Small) {
            ASSERT_FALSE(baitColours().empty());
            // Only the last colour counts, as the load may send others before the saved grade is
            // known.
            EXPECT_EQ(baitColours().back(), c.expected);
        }
    }
}

TEST_F(UserStatusDBTest, TheGearAndTheEquippedBoatGiveTheDerivedValues) {
    // Fixture rows: rod 3 power 35.5; reel 2 lengthPercent 0.1; line 2 length 10.5.
    writeSave("Rod", R"({"tableId":3})");
    writeSave("Reel", R"({"tableId":2})");
    writeSave("FishingLine", R"({"tableId":2})");
    writeSave("Status", R"({"curBaitSize":1})");  // loaded last, after the gear
    loadFresh();
    auto* status = db<UserStatusDB>(eDB::Status);
    EXPECT_EQ(status->power(), 35.5f);
    const float line = 10.5f;
    // The reel adds its share of the line's length: 10.5 * 0.1 is about 1.05, which makes about
    // 11.55. The comparison is exact, so the steps have to round the same way as in the status
    // database.
    const float extra = line * 0.1f;  // single precision, rounded before the addition
    EXPECT_EQ(status->length(), line + extra);

    struct Case {
        int boatId;
        float speed;
        int carry;
        float move;
    };
    // Fixture boats: 1 (3.5, 10, 80) and 2 (4.0, 16, 120).
    for (const auto& c : std::vector<Case>{{2, 4.0f, 16, 120.f}, {1, 3.5f, 10, 80.f}}) {
        SCOPED_TRACE(c.boatId);
        // Three hits bring the bait below its maximum; without them the refill on equipping could
        // not be seen.
        for (int i = 0; i < 3; ++i) status->setDamage();
        db<UserBoatDB>(eDB::Boat)->equip(c.boatId);
        EXPECT_EQ(status->boatSpeed(), c.speed);
        EXPECT_EQ(status->maxCarry(), c.carry);
        EXPECT_EQ(status->boatMove(), c.move);
        EXPECT_EQ(status->curBaitHp(), status->baitHp());
    }
}

TEST_F(UserStatusDBTest, AMissingOrUnreadableStatusFileStillFollowsTheGear) {
    // The empty text stands for no file at all, the other for a file that cannot be parsed. In
    // both cases the power must still be computed from the rod.
    for (const char* status : {"", "not a save file"}) {
        SCOPED_TRACE(status);
        writeSave("Rod", R"({"tableId":3})");
        if (*status) writeSave("Status", status);
        else removeSave("Status");
        loadFresh();
        EXPECT_EQ(db<UserStatusDB>(eDB::Status)->power(), 35.5f) << "rod row 3";
    }
}

TEST_F(UserStatusDBTest, TheHoldIsFullAtTheBoatsCapacity) {
    // The boat has to be equipped first, since the capacity is 0 without one.
    db<UserBoatDB>(eDB::Boat)->equip(1);
    auto* status = db<UserStatusDB>(eDB::Status);
    auto* carry = db<UserCarryDB>(eDB::Carry);
    ASSERT_EQ(status->maxCarry(), 10);
    for (int i = 0; i < 9; ++i) carry->addFish(1);
    EXPECT_LT(carry->count(), status->maxCarry());
    carry->addFish(2);
    EXPECT_EQ(carry->count(), status->maxCarry());  // the fishing button now refuses a cast
    // Nine of the fish share id 1, yet ten entries are saved: the hold keeps one entry per fish,
    // not one per kind.
    EXPECT_EQ(savedJson("Carry")["carries"].size(), 10u);
}
