/*
 * Exercises pools that clone a registered template and recycle the clones. The manager creates a
 * pool from a template path; pop takes a free object, or makes more when none is left, and
 * switches it on, while push parks it under the pool's entity again. Objects can also return by
 * their own Dispose, which goes back through the manager. The cases follow the ids, the free and
 * handed-out counts and the log, since these show which object was chosen and why a request was
 * refused.
 */
#include "framework/core/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ObjectPoolManager.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

class Spark;

class SparkPoolManager : public TLib::ObjectPoolManager<SparkPoolManager> {
public:
    using ObjectPoolManager::createPool;
    using ObjectPoolManager::Dispose;
};

// Goes back through the manager when disposed, as the game's pooled objects do.
class Spark : public TLib::BasePool {
public:
    int awakeCount = 0;
    void awake() override { ++awakeCount; }

protected:
    // Dispose on the object ends up here, so the manager must be able to find the pool that made
    // it.
    void pushPool() override { SparkPoolManager::instance()->push(this); }
};

class Plain : public engine::Component {};

// The manager files a pool under the last part of its path, so this one is looked up as "Spark"
// while the pool's entity keeps the whole path as its name.
constexpr const char* kSpark = "Test/Pool/Spark";
constexpr const char* kNoBase = "Test/Pool/NoBase";

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TLib::Console::reset();
        engine::Templates::registerTemplate(kSpark, [](engine::TemplateBuilder& b) {
            auto root = b.root("SparkRoot");
            root.add<Spark>();
            root.child("Glow");
        });
        engine::Templates::registerTemplate(kNoBase, [](engine::TemplateBuilder& b) { b.root("NoBase").add<Plain>(); });
    }
    // Templates and isDebug are shared state that outlives a fixture, so they are put back here to
    // keep one test from changing the next.
    void TearDown() override {
        engine::Templates::unregisterTemplate(kSpark);
        engine::Templates::unregisterTemplate(kNoBase);
        TLib::ObjectPool::isDebug = false;
    }
    Harness h;
};

bool parked(TLib::ObjectPool* pool, Spark* s) {
    auto* e = s->entity();
    return e->parent() == pool->entity() && !e->activeSelf() && e->transform()->localPosition() == engine::Vector3{} &&
           e->transform()->localScale() == engine::Vector3{1, 1, 1};
}

}  // namespace

// Ids count up from 1 and free objects form a stack, so the newest goes out first. For "ppp" on
// two objects, pops give 2 and 1, then the empty pool makes 3 and 4 and hands out 4, leaving 3
// free. A limit of -1 means none. With limit 2 and one object, the second pop makes id 2 and is
// refused a third object, and the third pop is refused again: two warnings.
TEST_F(ObjectPoolTest, SizesLimitsPopsAndPushes) {
    struct Case {
        const char* label;
        int initCount;
        int maxCount;
        std::string ops;  // p: pop, u: push the last object popped
        std::vector<int> poppedIds;  // 0: nothing handed out
        size_t maxWarnings;
        int freeAtEnd;
        int popCountAtEnd;
    };
    const std::vector<Case> cases = {
        {"limit below the initial count", 5, 3, "", {}, 1, 3, 0},
        {"empty pool grows by two", 0, -1, "p", {2}, 0, 1, 1},
        {"last returned is first handed out", 2, -1, "ppup", {2, 1, 1}, 0, 0, 2},
        {"growth after the free objects", 2, -1, "ppp", {2, 1, 4}, 0, 1, 3},
        {"growth stops at the limit", 1, 2, "ppp", {1, 2, 0}, 2, 0, 2},
        {"zero limit makes nothing", 3, 0, "p", {0}, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* mgr = SparkPoolManager::instance();
        ASSERT_NE(mgr, nullptr);
        LogCapture cap;
        // The case index, taken from the element's address, makes the name unique. This matters
        // because registering a second pool under the same last path part throws.
        std::string name = std::string("Test/Pool/Case") + std::to_string(&c - cases.data());
        engine::Templates::registerTemplate(name, [](engine::TemplateBuilder& b) { b.root("Any").add<Spark>(); });
        mgr->createPool(name, c.initCount, c.maxCount, false, false);
        auto* pool = mgr->getPool(TLib::detail::lastPathComponent(name));
        ASSERT_NE(pool, nullptr);
        std::vector<int> ids;
        Spark* last = nullptr;
        for (char op : c.ops) {
            if (op == 'p') {
                last = pool->pop<Spark>();
                ids.push_back(last ? last->poolUuid() : 0);
            } else {
                pool->push(last);
            }
        }
        EXPECT_EQ(ids, c.poppedIds);
        EXPECT_EQ(
            cap.count("pool is maxcount, pool name " + pool->poolName() + ", max count " + std::to_string(c.maxCount)),
            c.maxWarnings);
        EXPECT_EQ(cap.lines().size(), c.maxWarnings) << ::testing::PrintToString(cap.texts());
        EXPECT_EQ(pool->freeCount(), c.freeAtEnd);
        EXPECT_EQ(pool->getPopCount(), c.popCountAtEnd);
        EXPECT_EQ(mgr->isMaxCount(pool->poolName()), pool->isMaxCount());
        engine::Templates::unregisterTemplate(name);
    }
}

// One object is followed through its whole round trip. Popping names it after the pool and leaves
// it under the pool's entity; returning it undoes the parent, position and scale its user changed,
// and a second return is ignored.
TEST_F(ObjectPoolTest, PoppedObjectsAreLiveClonesAndPushedOnesAreParked) {
    auto* mgr = SparkPoolManager::instance();
    mgr->createPool(kSpark, 1, -1, false, false);
    auto* pool = mgr->getPool("Spark");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->entity()->parent(), mgr->entity());
    EXPECT_EQ(pool->entity()->name(), kSpark);

    Spark* s = pool->pop<Spark>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entity()->name(), "Spark");  // the pool's name, no clone suffix
    EXPECT_EQ(s->poolName(), "Spark");
    EXPECT_EQ(s->poolUuid(), 1);
    EXPECT_TRUE(s->entity()->activeInHierarchy());
    EXPECT_EQ(s->entity()->parent(), pool->entity());
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_NE(s->entity()->find("Glow"), nullptr);
    EXPECT_EQ(pool->getPopsList(), (std::vector<TLib::BasePool*>{s}));

    // A caller moves it elsewhere; disposing it returns it through the manager.
    engine::Entity* elsewhere = engine::Entity::create("Elsewhere");
    s->entity()->setParent(elsewhere);
    s->transform()->setLocalPosition({3, 4, 5});
    s->transform()->setLocalScale({2, 2, 2});
    s->Dispose();
    EXPECT_TRUE(parked(pool, s));
    EXPECT_EQ(pool->getPopCount(), 0);
    EXPECT_EQ(pool->freeCount(), 1);

    // Returned twice: still once on the free stack.
    pool->push(s);
    EXPECT_EQ(pool->freeCount(), 1);
    EXPECT_EQ(pool->pop<Spark>(), s);
    EXPECT_EQ(pool->freeCount(), 0);
    EXPECT_EQ(pool->pop<Plain>(), nullptr);  // the next object has no such component
}

// The fourth argument of createPool asks for an interface pool. The template has no CanvasGroup,
// so the pool adds one, and push and pop switch that same group instead of adding more.
TEST_F(ObjectPoolTest, InterfacePoolsHideAndShowThroughACanvasGroup) {
    auto* mgr = SparkPoolManager::instance();
    mgr->createPool(kSpark, 1, -1, true, false);
    auto* pool = mgr->getPool("Spark");
    Spark* s = pool->pop<Spark>();
    ASSERT_NE(s, nullptr);
    auto* group = s->getComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    pool->push(s);
    EXPECT_TRUE(parked(pool, s));
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(s->getComponents<engine::ui::CanvasGroup>().size(), 1u);
}

TEST_F(ObjectPoolTest, DisposingReturnsEveryHandedOutObject) {
    auto* mgr = SparkPoolManager::instance();
    mgr->createPool(kSpark, 3, -1, false, false);
    Spark* a = mgr->pop<Spark>("Spark");
    Spark* b = mgr->pop<Spark>("Spark");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(mgr->getPoolPopCount("Spark"), 2);
    LogCapture cap;
    mgr->DisposePool("Spark");
    auto* pool = mgr->getPool("Spark");
    EXPECT_EQ(pool->getPopCount(), 0);
    EXPECT_TRUE(parked(pool, a));
    EXPECT_TRUE(parked(pool, b));
    // The object that was never popped plus the two returned ones.
    EXPECT_EQ(pool->freeCount(), 3);
    EXPECT_FALSE(cap.contains("count is"));

    // The manager's own Dispose returns the objects of every pool; the pools stay.
    mgr->pop<Spark>("Spark");
    mgr->Dispose();
    EXPECT_EQ(mgr->getPoolPopCount("Spark"), 0);
    EXPECT_TRUE(mgr->existPool("Spark"));

    // An object destroyed while handed out is forgotten, not counted.
    Spark* c = mgr->pop<Spark>("Spark");
    // Destroyed at once and not at the end of a frame, so DisposePool meets an entry whose object
    // no longer exists.
    engine::destroyImmediate(c->entity());
    mgr->DisposePool("Spark");
    EXPECT_EQ(pool->getPopCount(), 0);
    EXPECT_FALSE(cap.contains("count is"));
}

// The last argument of createPool loads the template over later frames. Until then a pop returns
// null and logs why; afterwards the two initial objects exist and id 2 goes out first, as in a
// synchronous pool.
TEST_F(ObjectPoolTest, AsynchronousPoolHandsOutNothingUntilItsTemplateArrives) {
    auto* mgr = SparkPoolManager::instance();
    mgr->createPool(kSpark, 2, -1, false, true);
    EXPECT_TRUE(mgr->isAsyncLoading("Spark"));
    LogCapture cap;
    EXPECT_EQ(mgr->pop<Spark>("Spark"), nullptr);
    EXPECT_TRUE(cap.contains("failed pop, isAsyncLoading"));
    ASSERT_TRUE(h.runUntil([&] { return !mgr->isAsyncLoading("Spark"); }, 10));
    EXPECT_EQ(mgr->getPool("Spark")->freeCount(), 2);
    Spark* s = mgr->pop<Spark>("Spark");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->poolUuid(), 2);
}

TEST_F(ObjectPoolTest, ManagerAnswersForUnknownNamesAndMissingTemplates) {
    auto* mgr = SparkPoolManager::instance();
    EXPECT_EQ(mgr->getPool("Nothing"), nullptr);
    EXPECT_FALSE(mgr->existPool("Nothing"));
    EXPECT_EQ(mgr->pop<Spark>("Nothing"), nullptr);
    // An unknown name counts as full, which tells a caller not to expect an object from it.
    EXPECT_TRUE(mgr->isMaxCount("Nothing"));
    EXPECT_FALSE(mgr->isAsyncLoading("Nothing"));
    EXPECT_EQ(mgr->getPoolPopCount("Nothing"), 0);
    mgr->DisposePool("Nothing");

    LogCapture cap;
    mgr->createPool("Test/Pool/Missing", 2, -1, false, false);
    EXPECT_TRUE(cap.contains("Assertion failed: Failed load resource Test/Pool/Missing"));
    // Two objects were asked for, yet the message appears once, because filling stops at the first
    // failure. The pop below tries to grow the pool and adds the second message.
    EXPECT_EQ(cap.count("failed instantiatePool, m_object is null"), 1u);
    EXPECT_EQ(mgr->pop<Spark>("Missing"), nullptr);
    EXPECT_EQ(cap.count("failed instantiatePool, m_object is null"), 2u);

    // A template without a pooled component makes nothing it could not take back.
    mgr->createPool(kNoBase, 1, -1, false, false);
    EXPECT_TRUE(cap.contains("Failed instantiatePool, Test/Pool/NoBase has no BasePool"));
    EXPECT_EQ(mgr->getPool("NoBase")->freeCount(), 0);

    // The same name twice: the second pool is made, then the registration fails.
    mgr->createPool(kSpark, 0, -1, false, false);
    // "Other/Spark" ends in the same part as the first path, so both would be filed as "Spark".
    // The first pool stays registered.
    EXPECT_THROW(mgr->createPool("Other/Spark", 0, -1, false, false), std::invalid_argument);
    EXPECT_EQ(mgr->getPool("Spark")->entity()->name(), kSpark);
}

TEST_F(ObjectPoolTest, DebugPushReportsAnotherFreeObjectWithTheSameId) {
    auto* mgr = SparkPoolManager::instance();
    mgr->createPool(kSpark, 2, -1, false, false);
    auto* pool = mgr->getPool("Spark");
    // Pops id 2 and leaves id 1 on the free stack, which is the object the changed id has to clash
    // with.
    Spark* s = pool->pop<Spark>();
    s->initializePool(1, "Spark");  // now shares its id with the free object 1
    TLib::ObjectPool::isDebug = true;
    LogCapture cap;
    pool->push(s);
    EXPECT_TRUE(cap.contains("Failed push, exist instance pool uuid 1"));
    EXPECT_EQ(pool->freeCount(), 2);  // taken back all the same
}
