/*
 * Checks when component hooks run and when entities really go away. Probe writes each hook call to
 * a list owned by the Lifecycle fixture, and take() hands over what has gathered since the last
 * call, so each check covers one step. The tests go through waking, enabling, destroying,
 * reparenting, weak references, queries and scene loads. Several compare the whole list, so an
 * extra call fails them as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using engine::Entity;
using engine::testing::Harness;

namespace {
// Set only while a Lifecycle test runs, as it points into the fixture.
std::vector<std::string>* g_events = nullptr;

// Records every hook as "<name>.<hook>".
class Probe : public engine::Component {
public:
    explicit Probe(std::string tag) : m_tag(std::move(tag)) {}
    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void start() override { rec("start"); }
    void update() override {
        rec("update");
        ++updates;
    }
    void lateUpdate() override { rec("lateUpdate"); }
    void onDisable() override { rec("onDisable"); }
    void onDestroy() override { rec("onDestroy"); }
    int updates = 0;

private:
    void rec(const char* hook) {
        // events is declared after h and dies before it, so hooks that run while the harness goes
        // down must find no list here.
        if (g_events) g_events->push_back(m_tag + "." + hook);
    }
    std::string m_tag;
};

// Gives every test its own harness and an empty event list.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Returns a copy and empties the list, so calling it and ignoring the result discards the
    // events so far.
    std::vector<std::string> take() {
        auto out = events;
        events.clear();
        return out;
    }
    Harness h;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(Lifecycle, WakesInsideAddComponentWhenActive) {
    Entity* e = Entity::create("A");
    // awake and onEnable run before addComponent returns; start waits for the next frame.
    e->addComponent<Probe>("a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.onEnable"}));
    h.runFrame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, WakeIsDeferredToFirstActivationInsideTheCall) {
    Entity* parent = Entity::create("P");
    // The child's own flag stays on, but an inactive parent makes the whole branch inactive.
    parent->setActive(false);
    Entity* child = parent->createChild("C");
    child->addComponent<Probe>("c");
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    h.runFrame();
    EXPECT_TRUE(take().empty()) << "an inactive component receives no call";
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.awake", "c.onEnable"}));
    // No frame runs between the switches, so neither start nor update appears.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.onDisable", "c.onEnable"})) << "awake runs once";
}

TEST_F(Lifecycle, DetachedTreeWakesWhenAttached) {
    // The tree belongs to this pointer and to no scene, so adding components wakes nothing yet.
    auto tree = std::make_unique<Entity>("T");
    tree->addComponent<Probe>("t");
    tree->createChild("Inner")->addComponent<Probe>("inner");
    EXPECT_TRUE(take().empty());
    // Ownership passes to the scene, and the tree wakes inside this call. Each component gets
    // awake and onEnable together, the parent's before the child's.
    engine::World::instance().activeScene()->addRoot(std::move(tree));
    EXPECT_EQ(take(), (std::vector<std::string>{"t.awake", "t.onEnable", "inner.awake", "inner.onEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateAndDisabledComponentsSkipUpdate) {
    Entity* e = Entity::create("A");
    auto* p = e->addComponent<Probe>("a");
    p->setEnabled(false);
    // Throws away the calls made by adding and then disabling the component.
    take();
    h.runFrames(2);
    EXPECT_TRUE(take().empty());
    p->setEnabled(true);
    h.runFrames(2);
    // start was held back through the two disabled frames and runs once; two enabled frames then
    // give two update and lateUpdate pairs.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.update",
                                                "a.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyMarksAtOnceAndRemovesAtEndOfFrameChildrenFirst) {
    Entity* root = Entity::create("Root");
    root->addComponent<Probe>("root");
    Entity* kid = root->createChild("Kid");
    auto* kidProbe = kid->addComponent<Probe>("kid");
    // One reference to the entity and one to a component of its child, to show that removing the
    // root empties both.
    engine::Ref<Entity> rootRef(root);
    engine::Ref<Probe> kidRef(kidProbe);
    h.runFrame();
    take();

    // Destroyed from inside a frame by another component's update.
    struct Killer : engine::Component {
        engine::Ref<Entity> target;
        bool seenAlive = false;
        void update() override {
            // Once the entity is removed the reference is empty, so later frames do nothing here.
            if (target) {
                engine::destroy(target.get());
                // Read in the same call as destroy(), while the entity is marked but still there.
                seenAlive = static_cast<bool>(target);
            }
        }
    };
    auto* killer = Entity::create("Killer")->addComponent<Killer>();
    killer->target = rootRef;
    h.runFrame();
    EXPECT_TRUE(killer->seenAlive) << "a Ref stays valid until the removal";
    auto ev = take();
    // The marked subtree got no update in the frame it was destroyed after... and no later call.
    std::vector<std::string> expectedTail = {"kid.onDisable", "kid.onDestroy", "root.onDisable", "root.onDestroy"};
    ASSERT_GE(ev.size(), expectedTail.size());
    // Only the last four entries are compared, so the test does not depend on whether the probes
    // or the killer updated first in that frame.
    EXPECT_EQ(std::vector<std::string>(ev.end() - 4, ev.end()), expectedTail);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    // One more frame shows that no hook arrives after the removal.
    h.runFrame();
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DestroyedEntityStopsReceivingCallsAtOnce) {
    Entity* e = Entity::create("A");
    auto* p = e->addComponent<Probe>("a");
    h.runFrame();
    take();
    engine::destroy(e);
    // The pointer may still be read here because removal waits for the end of the frame.
    EXPECT_TRUE(e->isDestroyed());
    EXPECT_EQ(engine::findObjectOfType<Probe>(), nullptr) << "queries skip marked entities";
    (void)p;
    h.runFrame();
    // The frame after the mark brings no update, just the two closing hooks.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

TEST_F(Lifecycle, ReparentingUpdatesActivationAndKeepsWorldPosition) {
    Entity* a = Entity::create("A");
    a->transform()->setLocalPosition({10, 0, 0});
    Entity* inactive = Entity::create("Off");
    inactive->setActive(false);
    inactive->transform()->setLocalPosition({3, 4, 0});
    Entity* c = a->createChild("C");
    c->transform()->setLocalPosition({1, 1, 0});
    c->addComponent<Probe>("c");
    take();
    // World x is 10 + 1 = 11. Under a parent at x 3 the local x becomes 11 - 3 = 8, so the entity
    // does not move. The inactive parent adds onDisable.
    c->setParent(inactive);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.onDisable"}));
    EXPECT_NEAR(c->transform()->position().x, 11.f, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, 8.f, 1e-4);
    EXPECT_EQ(c->parent(), inactive);
    // Without a parent the entity becomes a root of the active scene. It is active again, and
    // since it woke earlier it gets onEnable without awake.
    c->setParent(nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.onEnable"}));
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(c->scene(), engine::World::instance().activeScene());
}

TEST_F(Lifecycle, RefNeverDanglesAcrossImmediateRemoval) {
    Entity* e = Entity::create("A");
    engine::Ref<Probe> r(e->addComponent<Probe>("a"));
    // A reference to the base class made from the derived one follows the same object and empties
    // with it.
    engine::Ref<engine::Component> base = r;
    EXPECT_TRUE(base);
    // Removes at once, without a frame, so e must not be used after this line.
    engine::destroyImmediate(e);
    EXPECT_FALSE(r);
    EXPECT_FALSE(base);
    EXPECT_EQ(r.get(), nullptr);
}

TEST_F(Lifecycle, QueriesByTagTypeChildrenAndGetOrAdd) {
    Entity* a = Entity::create("A");
    Entity* b = a->createChild("B");
    b->setTag("Player");
    Entity* hidden = a->createChild("Hidden");
    hidden->setActive(false);
    hidden->addComponent<Probe>("hidden");
    b->addComponent<Probe>("b");
    EXPECT_EQ(engine::findWithTag("Player"), b);
    EXPECT_EQ(engine::findWithTag("Nobody"), nullptr);
    // The flag decides whether inactive entities count: without them only b is found, with them
    // hidden as well.
    EXPECT_EQ(a->getComponentsInChildren<Probe>(false).size(), 1u);
    EXPECT_EQ(a->getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(engine::World::instance().findObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(engine::World::instance().findByPath("A/B"), b);
    // Searches below a by name and finds the child although it is inactive.
    EXPECT_EQ(a->find("Hidden"), hidden);
    auto* first = a->getOrAddComponent<Probe>("x");
    // The component exists by now, so it is returned as it is and "y" creates nothing.
    EXPECT_EQ(a->getOrAddComponent<Probe>("y"), first);
    EXPECT_EQ(a->getComponents<Probe>().size(), 1u);
}

TEST_F(Lifecycle, PersistentEntitiesSurviveSceneLoads) {
    engine::SceneLoader::registerScene("LifecycleTestScene", [](engine::Scene& s) { s.createRoot("Fresh"); });
    Entity* keep = Entity::create("Keep");
    keep->addComponent<Probe>("keep");
    engine::dontDestroyOnLoad(keep);
    Entity::create("Gone")->addComponent<Probe>("gone");
    take();
    h.loadScene("LifecycleTestScene");
    auto ev = take();
    // Looks for single entries, since the load may log other hooks too.
    EXPECT_NE(std::find(ev.begin(), ev.end(), "gone.onDestroy"), ev.end());
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "keep.onDestroy"), ev.end());
    // The same pointer as before: the entity was carried over, not built again.
    EXPECT_EQ(engine::World::instance().findByName("Keep"), keep);
    EXPECT_EQ(engine::World::instance().findByName("Gone"), nullptr);
    EXPECT_NE(engine::World::instance().findByName("Fresh"), nullptr);
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "LifecycleTestScene");
}
