// Rolling number texts: 64-bit values land exactly, the roll's length
// follows the change, item texts follow only their item, and the item
// database's own changes drive them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserItemDB.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "game/ui/base/TextCounterManager.h"
#include "tests/support/GameFixture.h"

namespace {

// Builds a text with a counter on an inactive entity. The item id has to be set before activation,
// because an item counter shows its item's count as soon as it is enabled. The if constexpr keeps
// the assignment out of counters without an m_itemId.
template <class C>
C* counter(const std::string& name, int itemId = 0) {
    engine::Entity* e = engine::Entity::create(name);
    e->setActive(false);
    e->addComponent<engine::ui::Text>();
    auto* c = e->addComponent<C>();
    if constexpr (std::is_same_v<C, ItemTextCounterListener>) c->m_itemId = itemId;
    e->setActive(true);
    return c;
}

class TextCounter : public gametest::GameTest {
protected:
    UserItemDB* items() { return db<UserItemDB>(eDB::Item); }
};

}  // namespace

TEST_F(TextCounter, ATotalAbove2To24RollsAndEndsExactlyOnIt) {
    auto* plain = counter<TextCounterListener>("Plain");
    constexpr int64_t kStart = 16'777'000;
    constexpr int64_t kEnd = 16'777'217;  // 2^24 + 1: a float would show 16777216
    // Near this value neighbouring floats are 2^20 apart, so a roll that ended on a float could
    // not show the last digits. A double holds it exactly.
    constexpr int64_t kHuge = 9'000'000'000'123;
    TextCounterManager::run<TextCounterListener>(kStart, kEnd, {});
    // The change is 217, so the roll takes 0.217 s: three frames in it is still under way, and the
    // 20 frames after that see it finished.
    h.runFrames(3);
    EXPECT_TRUE(plain->isRolling());
    EXPECT_NE(plain->m_text->text(), std::to_string(kEnd));
    h.runFrames(20);
    EXPECT_FALSE(plain->isRolling());
    EXPECT_EQ(plain->m_text->text(), "16777217");

    TextCounterManager::run<TextCounterListener>(0, kHuge, {});
    h.runFrames(30);
    EXPECT_EQ(plain->m_text->text(), "9000000000123");

    auto* gold = counter<ItemTextCounterListener>("Gold", 1);
    // The last argument lists the item ids addressed. Item counters group their digits with
    // commas, while the plain counter above writes bare digits.
    TextCounterManager::run<ItemTextCounterListener>(kStart, kEnd, {1});
    h.runFrames(30);
    EXPECT_EQ(gold->m_text->text(), "16,777,217");
}

TEST_F(TextCounter, TheRollLastsInProportionUpToAChangeOf300AndRunsWhileTimeIsStopped) {
    auto* c = counter<TextCounterListener>("Plain");
    struct Row {
        int64_t start, end;
        float seconds;
    };
    // The seconds are the absolute change, capped at 300, divided by 1000: 500 to 350 is 150, so
    // 0.15 s. In the last row the difference is 2^64 - 1, which does not fit an int64_t, yet the
    // cap must still apply.
    for (const Row& r : {Row{0, 1000, 0.3f}, Row{0, 30, 0.03f}, Row{500, 350, 0.15f}, Row{7, 7, 0.f}, Row{0, 300, 0.3f},
                         Row{INT64_MIN, INT64_MAX, 0.3f}}) {
        SCOPED_TRACE(r.end);
        EXPECT_FLOAT_EQ(c->durationFor(r.start, r.end), r.seconds);
    }
    engine::Time::setTimeScale(0);
    TextCounterManager::run<TextCounterListener>(0, 30, {});
    h.runFrames(1);
    EXPECT_NE(c->m_text->text(), "30");
    h.runFrames(2);  // 0.03 s of real time
    EXPECT_EQ(c->m_text->text(), "30");
    // A change of 0 writes the end value at once.
    TextCounterManager::run<TextCounterListener>(41, 41, {});
    EXPECT_EQ(c->m_text->text(), "41");
    // The time scale is static state, so it is set back before the test ends.
    engine::Time::setTimeScale(1);
}

TEST_F(TextCounter, ASecondChangeRestartsFromTheStartItIsGiven) {
    auto* c = counter<TextCounterListener>("Plain");
    TextCounterManager::run<TextCounterListener>(0, 1000, {});
    h.runFrames(6);
    const std::string mid = c->m_text->text();
    EXPECT_NE(mid, "1000");
    TextCounterManager::run<TextCounterListener>(1000, 2000, {});
    h.runFrames(1);
    // The shown text was still below 1000 when the second run came. A roll continuing from there
    // would fail this check; one restarted from the given start passes.
    EXPECT_GE(std::stoll(c->m_text->text()), 1000);
    h.runFrames(30);
    EXPECT_EQ(c->m_text->text(), "2000");
    // Stopping a roll that has already ended must not keep the next run from rolling.
    c->stop();
    TextCounterManager::run<TextCounterListener>(2000, 5000, {});
    h.runFrames(6);
    c->stop();  // stops where it stands
    const std::string stopped = c->m_text->text();
    h.runFrames(30);
    EXPECT_EQ(c->m_text->text(), stopped);
}

// No roll is started by hand here: the item database's own calls have to reach the counters, by
// item id, and a counter disabled meanwhile has to catch up when it is enabled.
TEST_F(TextCounter, ItemTextsFollowTheirItemThroughTheItemDatabase) {
    items()->setCount(1, 120);
    items()->setCount(1001, 4);
    auto* gold = counter<ItemTextCounterListener>("Gold", 1);
    auto* plank = counter<ItemTextCounterListener>("Plank", 1001);
    EXPECT_EQ(gold->m_text->text(), "120");  // shown at once when enabled
    items()->acquire(1, 1'000'000);
    h.runFrames(2);
    EXPECT_TRUE(gold->isRolling());
    EXPECT_FALSE(plank->isRolling());
    h.runFrames(30);
    EXPECT_EQ(gold->m_text->text(), "1,000,120");
    EXPECT_EQ(plank->m_text->text(), "4");

    // Enabled after a change: the new count at once, no roll.
    plank->entity()->setActive(false);
    items()->use(1001, 3);
    // The use happened while the counter was off, so it has no roll to show: enabling reads the
    // count, 4 - 3 = 1, and writes it directly.
    plank->entity()->setActive(true);
    EXPECT_EQ(plank->m_text->text(), "1");
    EXPECT_FALSE(plank->isRolling());

    // Disposed with the interface: the groups empty and a roll stops where it stands.
    items()->acquire(1, 5000);
    h.runFrames(3);
    ASSERT_TRUE(gold->isRolling());
    // Both counters are registered once each; switching Plank off and on again has not left a
    // second entry.
    EXPECT_EQ(TextCounterManager::group("ItemTextCounterListener").size(), 2u);
    TextCounterManager::Dispose();
    EXPECT_FALSE(gold->isRolling());
    EXPECT_TRUE(TextCounterManager::group("ItemTextCounterListener").empty());
    // The database now holds 1,010,120. The text stays where the roll to 1,005,120 was cut off,
    // since Gold is no longer in a group that hears of changes.
    items()->acquire(1, 5000);
    h.runFrames(30);
    EXPECT_NE(gold->m_text->text(), "1,010,120");
}
