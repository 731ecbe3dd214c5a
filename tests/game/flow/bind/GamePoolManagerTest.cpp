/*
 * Fills the manager's pool list, initializes it and follows objects as they are popped and given
 * back, either one by one or by disposing the whole manager. Most checks compare pop counts, free
 * counts and object identity. The fixture registers two small templates for its own pools, while
 * the last test builds the pools from the game's start-up list.
 */
#include "game/flow/bind/GamePoolManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "game/data/keys/ePool.h"
#include "game/flow/bind/GameBasePool.h"
#include "game/ui/base/UITriggerTextEffect.h"
#include "game/world/effect/CommonEffect.h"

using engine::testing::Harness;

namespace {

// Adds nothing to the base class; it gives pop() a concrete type to ask for.
class Bubble : public GameBasePool {};

// A pool is looked up by the last segment of its template path, so this one is asked for as
// "Bubble", although its entity keeps the full path as its name.
constexpr const char* kBubble = "Test/GamePool/Bubble";
constexpr const char* kOther = "Test/GamePool/Other";

class GamePoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both templates carry the same component type, so only the pool name tells their objects
        // apart.
        for (const char* path : {kBubble, kOther})
            engine::Templates::registerTemplate(path, [](engine::TemplateBuilder& b) { b.root("Root").add<Bubble>(); });
        pools = GamePoolManager::instance();
        // The first number is how many objects are made in advance: 2 for Bubble, which the first
        // test reads back as freeCount().
        pools->m_gamePools = {{kBubble, 2, 4, false}, {kOther, 1, -1, false}};
        pools->initialize();
    }
    void TearDown() override {
        // Templates are registered globally, so they have to be removed before another test
        // registers the same paths.
        engine::Templates::unregisterTemplate(kBubble);
        engine::Templates::unregisterTemplate(kOther);
    }

    Harness h;
    GamePoolManager* pools = nullptr;
};

TEST_F(GamePoolManagerTest, ListedPoolsAreMadeInOrderAndDisposalReturnsObjectsToThePoolOfTheirTemplateName) {
    ASSERT_TRUE(pools->existPool("Bubble"));
    ASSERT_TRUE(pools->existPool("Other"));
    EXPECT_EQ(pools->entity()->child(0)->name(), kBubble);  // list order
    EXPECT_EQ(pools->entity()->child(1)->name(), kOther);
    EXPECT_EQ(pools->getPool("Bubble")->freeCount(), 2);

    Bubble* a = pools->pop<Bubble>("Bubble");
    Bubble* b = pools->pop<Bubble>("Other");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->poolName(), "Bubble");
    EXPECT_EQ(pools->getPoolPopCount("Bubble"), 1);

    a->Dispose();  // one object by itself
    EXPECT_EQ(pools->getPoolPopCount("Bubble"), 0);
    EXPECT_FALSE(a->entity()->activeSelf());
    EXPECT_EQ(pools->getPoolPopCount("Other"), 1);

    pools->Dispose();  // everything taken comes back, the pools stay
    EXPECT_EQ(pools->getPoolPopCount("Other"), 0);
    EXPECT_TRUE(pools->existPool("Other"));
    // Other was made with a single object, so once that is returned the next pop must hand out the
    // very same one.
    EXPECT_EQ(pools->pop<Bubble>("Other"), b);
}

TEST_F(GamePoolManagerTest, ANameListedTwiceFailsAsTheLibrarySays) {
    // SetUp has already made a pool called "Bubble". This path differs but ends in the same
    // segment, so the second initialize() meets a name that is taken and throws.
    pools->m_gamePools = {{"Elsewhere/Bubble", 0, 1, false}};
    EXPECT_THROW(pools->initialize(), std::invalid_argument);
}

// A pooled object whose holder is destroyed (a window going before the pools
// are disposed, or an object destroyed while it waits in its pool) must
// never come back out of the pool.
TEST_F(GamePoolManagerTest, APoolNeitherTakesBackNorHandsOutADestroyedObject) {
    struct Case {
        const char* name;
        bool destroyWhileTaken;  // else destroyed while free in the pool
        bool disposeSameFrame;  // the pools are disposed before the removal at the frame's end
    };
    const std::vector<Case> cases = {
        {"holder destroyed, pools disposed in the same frame", true, true},
        {"holder destroyed, pools disposed next frame", true, false},
        {"free object destroyed", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pools->Dispose();
        engine::Entity* holder = engine::Entity::create("Holder");
        Bubble* victim = nullptr;
        if (c.destroyWhileTaken) {
            victim = pools->pop<Bubble>("Bubble");
            ASSERT_NE(victim, nullptr);
            // Under the holder, the taken object is destroyed along with it, as happens to an
            // effect parented to a window.
            victim->entity()->setParent(holder);
            engine::destroy(holder);
        } else {
            // Popping and disposing at once is a way to get a pointer to an object that lies free
            // in the pool, which is then destroyed there.
            victim = pools->pop<Bubble>("Bubble");
            ASSERT_NE(victim, nullptr);
            victim->Dispose();
            engine::destroy(victim->entity());
        }
        // The raw pointer dangles once the frame ends. The Ref turns empty instead, so it can be
        // compared and tested later.
        engine::Ref<Bubble> victimRef(victim);
        // Destruction completes at the end of the frame. Without this frame the object still
        // exists, marked as destroyed, when the pools are disposed; with it the object is already
        // gone. The pool has to cope with both.
        if (!c.disposeSameFrame) h.runFrame();
        pools->Dispose();
        // Everything handed out now, in the same frame, is alive.
        std::vector<Bubble*> handed;
        // Three pops are enough to empty the pool: it begins with 2 objects, or 3 after an earlier
        // case, and loses one to the destruction, so at most 2 live ones remain and a leftover
        // victim would have to come out.
        for (int i = 0; i < 3; ++i) handed.push_back(pools->pop<Bubble>("Bubble"));
        for (Bubble* b : handed) {
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->isDestroyed());
            EXPECT_FALSE(b->entity()->isDestroyed());
            EXPECT_NE(b, victimRef.get());
        }
        h.runFrame();
        EXPECT_FALSE(victimRef) << "the destroyed object went at the frame's end";
        for (Bubble* b : handed) EXPECT_TRUE(b->entity()->activeInHierarchy());
        // The destroyed object must not be counted as still taken: 3 pops give exactly 3.
        EXPECT_EQ(pools->getPoolPopCount("Bubble"), 3);
        pools->Dispose();
        EXPECT_EQ(pools->getPoolPopCount("Bubble"), 0);
    }
}

TEST(GamePoolManagerScene, TheStartUpPoolListBuildsEveryPoolWithItsComponent) {
    Harness h;
    engine::testing::LogCapture log;
    GamePoolManager* pools = GamePoolManager::instance();
    pools->m_gamePools = GamePoolManager::scenePools();
    pools->initialize();
    // The captured log is printed on failure, which shows which entry of the list broke.
    EXPECT_EQ(log.count("Assertion failed"), 0u) << testing::PrintToString(log.texts());
    EXPECT_NE(pools->pop<CommonEffect>(ePool::DisappearEffect), nullptr);
    for (const char* name :
         {ePool::UITriggerTextEffect, ePool::UITriggerDontMoveTextEffect, ePool::UITriggerGoldBonusTextEffect}) {
        SCOPED_TRACE(name);
        auto* text = pools->pop<UITriggerTextEffect>(name);
        ASSERT_NE(text, nullptr);
        // The entity bears the pool's name, so this catches a list entry that leads to another
        // template with the same component.
        EXPECT_EQ(text->entity()->name(), name);
    }
}

}  // namespace
