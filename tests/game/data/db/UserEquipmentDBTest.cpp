// The five equipment slots: equipping over an occupied slot, unequipping,
// using the equipped stock up, the ability values, and what each change
// saves, recalculates and sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/FlowTaps.h"
#include "game/data/db/UserEquipmentDB.h"

#include "engine/json/Schema.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItem.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// The fixture's one EquipmentItem row: the sinker 3021, ability 6.5.
constexpr int kSinker = 3021;

// Exercises the five equipment slots together with the item stock and the bait status, and
// compares the saved slots, the messages and the number of writes. The helpers build the expected
// slot map, keyed by slot number as text, and reduce the effect messages to pairs of slot and on
// or off. Tests prepare a state, clear the records and only then act, so that what is recorded
// belongs to the action. The one fixture item goes into whichever slot a test needs, since equip
// does not tie it to the sinker slot.
Json slots(int guard, int hide, int grade, int fish, int sinker) {
    return Json{{"1", guard}, {"2", hide}, {"3", grade}, {"4", fish}, {"5", sinker}};
}

struct HookEffect {
    eEquipmentType type;
    bool active;
    // Lets whole lists of effects be compared at once, their order included.
    bool operator==(const HookEffect&) const = default;
};

// Keeps the order of sending, so that off followed by on can be told from the reverse.
std::vector<HookEffect> hookEffects() {
    std::vector<HookEffect> out;
    for (const auto& m : flowtest::SentMsgs::of<MsgSetActiveHookEffect>()) out.push_back({m->type(), m->active()});
    return out;
}

}  // namespace

class UserEquipmentDBTest : public DatabaseTest {};

TEST_F(UserEquipmentDBTest, EverySlotIsPresentAndEmptyInANewGame) {
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    EXPECT_EQ(equips->equips().size(), 5u);
    // The loop relies on the slot types having the values 1 to 5. An empty slot is an entry with
    // id 0, not a missing one, and its ability value is absent rather than 0.
    for (int t = 1; t <= 5; ++t) {
        EXPECT_FALSE(equips->isEquipped(static_cast<eEquipmentType>(t)));
        EXPECT_EQ(equips->getIdByType(static_cast<eEquipmentType>(t)), 0);
        EXPECT_FALSE(equips->tryGetEquipAbilityValue(static_cast<eEquipmentType>(t)).has_value());
    }
    m->save("Equipment");
    EXPECT_EQ(savedJson("Equipment")["equips"], slots(0, 0, 0, 0, 0));
}

TEST_F(UserEquipmentDBTest, EquipFillsTheSlotRefillsTheBaitAndSaves) {
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    auto* status = db<UserStatusDB>(eDB::Status);
    // Two hits bring the bait to 2 below its maximum; otherwise the refill by the recalculation in
    // equip could not be seen.
    status->setDamage();
    status->setDamage();
    ASSERT_EQ(status->curBaitHp(), status->baitHp() - 2);
    clearRecords();
    SaveWrites saves("Equipment");

    equips->equip(eEquipmentType::Sinker, kSinker);

    EXPECT_EQ(equips->getIdByType(eEquipmentType::Sinker), kSinker);
    EXPECT_TRUE(equips->isEquipped(eEquipmentType::Sinker));
    // This form asks by item id whether any slot holds the item, while the one above asks by slot.
    EXPECT_TRUE(equips->isEquipped(kSinker));
    EXPECT_FALSE(equips->isEquipped(4242));
    EXPECT_EQ(equips->tryGetEquipAbilityValue(eEquipmentType::Sinker), 6.5f);
    EXPECT_EQ(status->curBaitHp(), status->baitHp());  // recalculated
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"MsgUIRefreshEquipmentItems", "MsgSetActiveHookEffect"}));
    EXPECT_EQ(hookEffects(), (std::vector<HookEffect>{{eEquipmentType::Sinker, true}}));
    EXPECT_EQ(saves.count(), 1u);
    EXPECT_EQ(savedJson("Equipment")["equips"], slots(0, 0, 0, 0, kSinker));
    EXPECT_TRUE(taps.badges.values().empty());
}

TEST_F(UserEquipmentDBTest, EquipOverAnOccupiedSlotUnequipsFirst) {
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    equips->equip(eEquipmentType::GradeBait, kSinker);
    clearRecords();
    SaveWrites saves("Equipment");

    // Equipping the same item again is not skipped. The slot is emptied first, with its own
    // messages, and then filled, so the effect goes off and on.
    equips->equip(eEquipmentType::GradeBait, kSinker);

    EXPECT_EQ(sentNames(), (std::vector<std::string>{"MsgUIRefreshEquipmentItem", "MsgSetActiveHookEffect",
                                                     "MsgUIRefreshEquipmentItems", "MsgSetActiveHookEffect"}));
    EXPECT_EQ(hookEffects(),
              (std::vector<HookEffect>{{eEquipmentType::GradeBait, false}, {eEquipmentType::GradeBait, true}}));
    ASSERT_EQ(flowtest::SentMsgs::of<MsgUIRefreshEquipmentItem>().size(), 1u);
    EXPECT_EQ(flowtest::SentMsgs::of<MsgUIRefreshEquipmentItem>()[0]->tableId(), kSinker);
    // One write belongs to the unequip and one to the equip, so for a moment the file holds an
    // empty slot.
    EXPECT_EQ(saves.count(), 2u);
    EXPECT_EQ(savedJson("Equipment")["equips"], slots(0, 0, kSinker, 0, 0));
}

TEST_F(UserEquipmentDBTest, OperationsWithNothingToDoChangeAndSaveNothing) {
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    engine::testing::LogCapture log;
    equips->unequip(eEquipmentType::HideBait);  // slot already empty
    equips->useEquipped(eEquipmentType::HideBait, 1);  // nothing equipped
    equips->equip(static_cast<eEquipmentType>(9), kSinker);  // no such slot
    equips->equip(eEquipmentType::FishBait, 4242);  // not an equipment item
    // Id 0 marks an empty slot and is not an item that can be equipped.
    equips->equip(eEquipmentType::FishBait, 0);
    // A slot number outside 1 to 5 must not add a sixth entry to the map.
    EXPECT_EQ(equips->equips().size(), 5u);
    EXPECT_FALSE(equips->isEquipped(eEquipmentType::FishBait));
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ(savedJson("Equipment"), Json());
    EXPECT_TRUE(log.contains("item 4242"));
}

TEST_F(UserEquipmentDBTest, UnequipEmptiesTheSlotAndSwitchesTheEffectOff) {
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    equips->equip(eEquipmentType::GuardBait, kSinker);
    clearRecords();
    equips->unequip(eEquipmentType::GuardBait);
    EXPECT_FALSE(equips->isEquipped(eEquipmentType::GuardBait));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"MsgUIRefreshEquipmentItem", "MsgSetActiveHookEffect"}));
    EXPECT_EQ(hookEffects(), (std::vector<HookEffect>{{eEquipmentType::GuardBait, false}}));
    EXPECT_EQ(savedJson("Equipment")["equips"], slots(0, 0, 0, 0, 0));
}

TEST_F(UserEquipmentDBTest, UseEquippedUnequipsOnlyWhenTheStockRunsShort) {
    struct Case {
        int stock;
        int use;
        int left;
        bool stillEquipped;
    };
    // The item comes off when the rest would not cover another use of the same size. 2 - 1 leaves
    // 1, enough for one more, so it stays; 3 - 2 leaves 1, short of 2, so it goes. With a stock of
    // 0 the count stays at 0 instead of turning negative.
    for (const auto& c : std::vector<Case>{{1, 1, 0, false}, {2, 1, 1, true}, {3, 2, 1, false}, {0, 1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.stock) + " - " + std::to_string(c.use));
        // A new manager for each case keeps the stock and the slots of the previous one out of it.
        // The databases have to be fetched again afterwards, as they belong to the manager.
        newManager();
        auto* items = db<UserItemDB>(eDB::Item);
        auto* equips = db<UserEquipmentDB>(eDB::Equipment);
        items->setCount(kSinker, c.stock);
        // Equip does not ask for stock: in the last case it fills the slot at a count of 0, and
        // the Equipment write expected later comes from emptying it again.
        equips->equip(eEquipmentType::GradeBait, kSinker);
        clearRecords();
        engine::testing::LogCapture log;

        equips->useEquipped(eEquipmentType::GradeBait, c.use);

        EXPECT_EQ(items->getCount(kSinker), c.left);
        EXPECT_EQ(equips->isEquipped(eEquipmentType::GradeBait), c.stillEquipped);
        EXPECT_EQ(savedJson("Item")["items"][std::to_string(kSinker)]["count"], c.left);
        EXPECT_EQ(savedJson("Equipment")["equips"]["3"], c.stillEquipped ? kSinker : 0);
        // The item file is written before the equipment file.
        std::vector<std::string> writes;
        // Keeps only the save lines and cuts out the database name: the 2 skips the colon and the
        // space after it, so "[Save DB] : Item" yields "Item".
        for (const auto& text : log.texts())
            if (text.find("[Save DB] : ") != std::string::npos) writes.push_back(text.substr(text.find(':') + 2));
        const std::vector<std::string> expected =
            c.stillEquipped ? std::vector<std::string>{"Item"} : std::vector<std::string>{"Item", "Equipment"};
        EXPECT_EQ(writes, expected);
    }
}

TEST_F(UserEquipmentDBTest, LoadGivesBackMissingSlotsAndEmptiesUnknownItems) {
    struct Case {
        const char* name;
        std::string file;
        Json expected;
        const char* logged;  // "" when nothing is logged
    };
    // A load always ends with slots 1 to 5. Missing ones are added as 0, and the unknown 4242
    // empties slot 3 without touching slot 1. The item in slot 9 is not moved elsewhere but goes
    // with its slot.
    const std::vector<Case> cases = {
        {"missing slots come back empty", R"({"equips":{"2":3021}})", slots(0, kSinker, 0, 0, 0), ""},
        {"an item the table dropped is unequipped", R"({"equips":{"1":3021,"3":4242}})", slots(kSinker, 0, 0, 0, 0),
         "item 4242 of slot 3"},
        {"a slot that does not exist goes", R"({"equips":{"9":3021}})", slots(0, 0, 0, 0, 0), "slot 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave("Equipment", c.file);
        engine::testing::LogCapture log;
        loadFresh();
        auto* equips = db<UserEquipmentDB>(eDB::Equipment);
        Json held = Json::object();
        // JSON object keys are text, so the slot numbers are converted to match what slots()
        // builds.
        for (const auto& [type, id] : equips->equips()) held[std::to_string(type)] = id;
        EXPECT_EQ(held, c.expected);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // Slot 3 is empty in all three cases. In the second it held 4242 in the file, and the item
        // removed from it must not leave an ability value behind.
        EXPECT_FALSE(equips->tryGetEquipAbilityValue(eEquipmentType::GradeBait).has_value());
    }
}
