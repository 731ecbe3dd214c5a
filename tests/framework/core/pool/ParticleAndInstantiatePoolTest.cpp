/*
 * Covers timed particle effects and a pool that clones a component already in the scene. An
 * effect's play moves it, switches its particle systems on and schedules an end after the longest
 * duration, and the chosen status decides what that end does. The instantiating pool queues the
 * source itself first, then clones placed beside it, and restores the placement on push. The last
 * test joins the two by pooling effects, where a clone has to drive its own particle systems and
 * not those of its source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Clone.h"
#include "engine/world/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/InstantiatePool.h"
#include "framework/core/pool/ParticlePool.h"

using engine::Entity;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::LogCapture;
using ePlay = TLib::ParticlePool::ePlay;

namespace {

// Counts the returns a deriving class would hand to its pool.
class Effect : public engine::Cloneable<Effect, TLib::ParticlePool> {
public:
    int pushes = 0;

protected:
    // Reached from Dispose and from the end of an AutoDestroy play, but not from AutoStop, so the
    // counter tells these endings apart.
    void pushPool() override {
        ParticlePool::pushPool();
        ++pushes;
    }
};

class Coin : public engine::Cloneable<Coin> {
public:
    int value = 0;
};

class Stone : public engine::Component {};

class ParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override { TLib::Console::reset(); }

    // An effect with two particle systems of 1 s and 2.5 s, attached (and so woken) at the root.
    Effect* makeEffect(float longDuration = 2.5f) {
        // The tree is built detached and joins the scene last. Adding it wakes the effect, whose
        // awake switches off the listed particle systems, so the list must be filled by then.
        auto root = std::make_unique<Entity>("Effect");
        auto* effect = root->addComponent<Effect>();
        for (float duration : {1.f, longDuration}) {
            Entity* child = root->createChild("Burst" + std::to_string(effect->m_particleSystems.size()));
            auto* ps = child->addComponent<engine::ParticleSystem>();
            ps->setDuration(duration);
            ps->setBurstCount(3);
            // Without steady emission the particle count comes from the burst alone, so a started
            // system shows exactly 3.
            ps->setEmissionRate(0);
            effect->m_particleSystems.emplace_back(ps);
        }
        engine::World::instance().activeScene()->addRoot(std::move(root));
        return effect;
    }
    // Not the opposite of particlesOff: with one system on and one off, or with a system that is
    // gone, both return false.
    static bool particlesOn(const TLib::ParticlePool& pool) {
        for (auto& ps : pool.m_particleSystems)
            if (!ps || !ps->entity()->activeSelf()) return false;
        return true;
    }
    static bool particlesOff(const TLib::ParticlePool& pool) {
        for (auto& ps : pool.m_particleSystems)
            if (!ps || ps->entity()->activeSelf()) return false;
        return true;
    }

    Harness h;
};

}  // namespace

TEST_F(ParticlePoolTest, WakesWithItsParticleSystemsOff) {
    Effect* effect = makeEffect();
    EXPECT_TRUE(effect->entity()->activeInHierarchy());
    EXPECT_TRUE(particlesOff(*effect));
    EXPECT_FLOAT_EQ(effect->playTime(), 2.5f);
}

// The play time is the longer duration, 2.5 s, not the sum. After 23 frames of 0.1 s (2.3 s)
// nothing may have ended; after 27 (2.7 s) AutoStop has switched off, AutoDestroy has also pushed
// once, and None is still on. Another 3 s would reveal an end that repeats.
TEST_F(ParticlePoolTest, PlayMovesAndSwitchesOnThenEndsAsAskedAfterTheLongestDuration) {
    struct Case {
        ePlay status;
        bool offAtEnd;
        int pushes;
    };
    for (Case c : {Case{ePlay::AutoStop, true, 0}, Case{ePlay::AutoDestroy, true, 1}, Case{ePlay::None, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        Effect* effect = makeEffect();
        effect->play({4, 5, 0}, c.status);
        EXPECT_EQ(effect->transform()->position(), (Vector3{4, 5, 0}));
        ASSERT_TRUE(particlesOn(*effect));
        EXPECT_EQ(effect->m_particleSystems[1]->particleCount(), 3);  // played as it was switched on

        h.runFrames(23, 0.1f);  // 2.3 s
        EXPECT_TRUE(particlesOn(*effect));
        EXPECT_EQ(effect->pushes, 0);
        h.runFrames(4, 0.1f);  // 2.7 s
        EXPECT_EQ(particlesOff(*effect), c.offAtEnd);
        EXPECT_EQ(particlesOn(*effect), !c.offAtEnd);
        EXPECT_EQ(effect->pushes, c.pushes);
        h.runFrames(30, 0.1f);
        EXPECT_EQ(effect->pushes, c.pushes);  // once only
        // Destruction is completed by running a frame, so the next case starts without this
        // effect.
        engine::destroy(effect->entity());
        h.runFrame();
    }
}

// At scale 0 the 5 s of real time, twice the play time, must not end the effect; the 3 s at normal
// speed do.
TEST_F(ParticlePoolTest, PlayTimeIsGameTime) {
    Effect* effect = makeEffect();
    effect->play({0, 0, 0}, ePlay::AutoStop);
    engine::Time::setTimeScale(0);
    h.runFrames(50, 0.1f);
    EXPECT_TRUE(particlesOn(*effect));
    engine::Time::setTimeScale(1);
    h.runFrames(30, 0.1f);
    EXPECT_TRUE(particlesOff(*effect));
}

// The first play would end at 2.5 s with a push. The second starts at 2 s, so its end is due at
// 4.5 s: at 3 s the systems are still on, and at 5 s they are off with no push, which shows the
// earlier end was cancelled.
TEST_F(ParticlePoolTest, ANewPlayReplacesThePendingEnd) {
    Effect* effect = makeEffect();
    effect->play({0, 0, 0}, ePlay::AutoDestroy);
    h.runFrames(20, 0.1f);
    effect->play({1, 0, 0}, ePlay::AutoStop);
    h.runFrames(10, 0.1f);  // 3 s after the first play, 1 s after the second
    EXPECT_TRUE(particlesOn(*effect));
    EXPECT_EQ(effect->pushes, 0);
    h.runFrames(20, 0.1f);
    EXPECT_TRUE(particlesOff(*effect));
    EXPECT_EQ(effect->pushes, 0);
}

TEST_F(ParticlePoolTest, WithoutParticleSystemsThePlayEndsOnTheNextFrame) {
    auto root = std::make_unique<Entity>("Empty");
    auto* effect = root->addComponent<Effect>();
    engine::World::instance().activeScene()->addRoot(std::move(root));
    EXPECT_FLOAT_EQ(effect->playTime(), 0.f);
    effect->play({0, 0, 0}, ePlay::AutoDestroy);
    EXPECT_EQ(effect->pushes, 0);
    h.runFrames(2);
    EXPECT_EQ(effect->pushes, 1);
}

TEST_F(ParticlePoolTest, DisposeSwitchesTheParticleSystemsOff) {
    Effect* effect = makeEffect();
    effect->play({0, 0, 0}, ePlay::None);
    effect->Dispose();
    EXPECT_TRUE(particlesOff(*effect));
    EXPECT_EQ(effect->pushes, 1);
}

namespace {
// The coin has a position, scale and rotation that differ from the defaults, so a restored
// placement cannot be mistaken for a plain reset.
class InstantiatePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TLib::Console::reset();
        shelf = Entity::create("Shelf");
        Entity* e = shelf->createChild("Coin");
        e->transform()->setLocalPosition({1, 2, 0});
        e->transform()->setLocalScale({2, 2, 1});
        e->transform()->setLocalEulerAngles({0, 0, 45});
        e->createChild("Shine");
        coin = e->addComponent<Coin>();
        coin->value = 9;
    }
    Harness h;
    Entity* shelf = nullptr;
    Coin* coin = nullptr;
};
}  // namespace

// instantiatedCount counts clones without the source: initialize(coin, 1) gives 1 clone and two
// queued objects. The third pop finds the queue empty and makes two more, so the count is 3, one
// stays free, and the shelf holds the source and three clones.
TEST_F(InstantiatePoolTest, TheSourceComesFirstThenClonesBesideItTwoAtATimeWhenDry) {
    TLib::InstantiatePool<Coin> pool;
    pool.initialize(coin, 1);
    EXPECT_FALSE(coin->entity()->activeSelf());
    EXPECT_EQ(pool.instantiatedCount(), 1);
    ASSERT_EQ(shelf->childCount(), 2u);
    Coin* made = shelf->child(1)->getComponent<Coin>();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isAwake());  // made inactive, like its source

    LogCapture cap;
    Coin* first = pool.pop();
    EXPECT_EQ(first, coin);
    EXPECT_TRUE(coin->entity()->activeSelf());
    Coin* second = pool.pop();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, made);
    EXPECT_FALSE(cap.contains("reinstantiate"));

    Coin* third = pool.pop();
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(cap.contains("reinstantiate Coin, total count 3"));
    EXPECT_EQ(pool.instantiatedCount(), 3);
    EXPECT_EQ(pool.freeCount(), 1);
    EXPECT_EQ(shelf->childCount(), 4u);

    for (Coin* c : {second, third}) {
        Entity* e = c->entity();
        EXPECT_EQ(e->parent(), shelf);
        EXPECT_EQ(e->name(), "Coin");
        EXPECT_NE(e->find("Shine"), nullptr);
        EXPECT_EQ(c->value, 9);
        EXPECT_TRUE(e->activeInHierarchy());
        EXPECT_TRUE(c->isAwake());  // woken by its first activation
        EXPECT_EQ(e->transform()->localPosition(), (Vector3{1, 2, 0}));
        EXPECT_EQ(e->transform()->localScale(), (Vector3{2, 2, 1}));
        EXPECT_EQ(e->transform()->localEulerAngles(), (Vector3{0, 0, 45}));
    }
}

// Push restores the transform but not the component's data, so value stays 3. Nothing filters
// duplicates here, unlike in ObjectPool: one object pushed twice is handed out by two pops, so
// callers must push once per pop.
TEST_F(InstantiatePoolTest, PushSwitchesOffAndRestoresThePlacementAndQueuesEveryTime) {
    TLib::InstantiatePool<Coin> pool;
    pool.initialize(coin, 1);
    Coin* a = pool.pop();
    Coin* b = pool.pop();
    a->transform()->setLocalPosition({9, 9, 9});
    a->transform()->setLocalScale({0, 0, 0});
    a->value = 3;
    pool.push(a);
    EXPECT_FALSE(a->entity()->activeSelf());
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 2, 1}));

    pool.push(a);  // twice: queued twice
    EXPECT_EQ(pool.freeCount(), 2);
    LogCapture cap;
    EXPECT_EQ(pool.pop(), a);
    EXPECT_EQ(pool.pop(), a);
    EXPECT_FALSE(cap.contains("reinstantiate"));
    EXPECT_EQ(a->value, 3);  // the same object, not a new clone
    EXPECT_NE(b, a);
}

// The pop uses up the dead entry and returns null without moving on to the next one, so callers
// must handle null even while usable objects are queued.
TEST_F(InstantiatePoolTest, AQueuedObjectThatIsGoneFailsThePop) {
    TLib::InstantiatePool<Coin> pool;
    pool.initialize(coin, 1);
    engine::destroy(coin->entity());
    h.runFrame();
    LogCapture cap;
    EXPECT_EQ(pool.pop(), nullptr);
    EXPECT_TRUE(cap.contains("failed pop Coin"));
    EXPECT_NE(pool.pop(), nullptr);  // the clone made before is still there
}

TEST_F(InstantiatePoolTest, BadArgumentsAreAsserted) {
    LogCapture cap;
    TLib::InstantiatePool<Coin> none;
    none.initialize(nullptr, 1);
    EXPECT_TRUE(cap.contains("t is null"));
    none.push(nullptr);
    EXPECT_EQ(cap.count("t is null"), 2u);

    // A count of 0 is logged, but the source is queued all the same, so one pop succeeds with no
    // clone made.
    TLib::InstantiatePool<Coin> zero;
    zero.initialize(coin, 0);
    EXPECT_TRUE(cap.contains("Invalid count 0"));
    EXPECT_EQ(zero.instantiatedCount(), 0);
    EXPECT_EQ(zero.pop(), coin);
}

TEST_F(InstantiatePoolTest, AComponentThatCannotBeClonedMakesNoClones) {
    Stone* stone = shelf->createChild("Stone")->addComponent<Stone>();
    TLib::InstantiatePool<Stone> pool;
    LogCapture cap;
    pool.initialize(stone, 1);
    EXPECT_TRUE(cap.contains("cannot be cloned"));
    EXPECT_EQ(pool.instantiatedCount(), 0);
    EXPECT_EQ(pool.pop(), stone);
    // The removal takes effect during a frame; afterwards the shelf holds just the coin and the
    // stone.
    h.runFrame();
    EXPECT_EQ(shelf->childCount(), 2u);  // the half-made clone was removed
}

TEST_F(InstantiatePoolTest, PooledEffectsPlayTheirOwnParticleSystems) {
    auto root = std::make_unique<Entity>("Effect");
    auto* effect = root->addComponent<Effect>();
    auto* ps = root->createChild("Burst")->addComponent<engine::ParticleSystem>();
    ps->setDuration(1);
    effect->m_particleSystems.emplace_back(ps);
    shelf->addChild(std::move(root));

    TLib::InstantiatePool<Effect> pool;
    pool.initialize(effect, 1);
    EXPECT_EQ(pool.pop(), effect);
    Effect* clone = pool.pop();
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->m_particleSystems.size(), 1u);
    // Cloning has to redirect the list to the copied child. If it still pointed at the source's
    // Burst, playing the clone would switch on the source's particles.
    EXPECT_EQ(clone->m_particleSystems[0]->entity(), clone->entity()->find("Burst"));
    EXPECT_FALSE(clone->entity()->find("Burst")->activeSelf());  // its own awake switched it off

    clone->play({0, 0, 0}, ePlay::AutoStop);
    EXPECT_TRUE(clone->entity()->find("Burst")->activeSelf());
    EXPECT_FALSE(effect->entity()->find("Burst")->activeSelf());
    // 1.2 s, just past the single system's duration of 1 s.
    h.runFrames(12, 0.1f);
    EXPECT_FALSE(clone->entity()->find("Burst")->activeSelf());
}
