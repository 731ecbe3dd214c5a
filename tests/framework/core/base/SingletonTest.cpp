/*
 * Checks how singleton and keep-alive components behave across scene loads, destruction and
 * quitting, and how a failing Dispose is handled. Small probe classes derive from the bases,
 * registerSceneWith() puts a component on the root of a scene, and countNamed() and
 * inPersistentRoot() tell whether an access created an object and where it lives. A scene is
 * registered before it is loaded, and the effect of destroy() is looked at after a frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/core/base/DontDestroyObject.h"
#include "framework/core/base/PlainSingleton.h"
#include "framework/core/base/SimpleComponentSingleton.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

// Global-scope managers, so that their objects carry plain type names.
class ProbeManager : public TLib::ComponentSingleton<ProbeManager> {
public:
    void quit() { onApplicationQuit(); }
};
class OtherProbeManager : public TLib::ComponentSingleton<OtherProbeManager> {};
class ProbeSimple : public TLib::SimpleComponentSingleton<ProbeSimple> {};

namespace {

// Works for a nested entity too, since it asks for the scene of its root. The cast is there to
// call root() through a const pointer; nothing is changed.
bool inPersistentRoot(const engine::Entity* e) {
    return const_cast<engine::Entity*>(e)->root()->scene() == &engine::World::instance().persistentScene();
}

// Counts rather than finds, so that a second object of the same name shows up as 2; returning true
// keeps the walk going past a match.
size_t countNamed(const std::string& name) {
    size_t n = 0;
    engine::World::instance().forEachEntity([&](engine::Entity& e) {
        if (e.name() == name) ++n;
        return true;
    });
    return n;
}

// A scene with one root carrying a T.
template <class T>
void registerSceneWith(const std::string& scene, const std::string& rootName) {
    // rootName is captured by value, because the callback runs at the load, when the arguments of
    // this call may be gone.
    engine::SceneLoader::registerScene(scene,
                                       [rootName](engine::Scene& s) { s.createRoot(rootName)->addComponent<T>(); });
}

}  // namespace

TEST(ComponentSingleton, FirstAccessCreatesOneObjectNamedAfterTheType) {
    Harness h;
    EXPECT_FALSE(ProbeManager::isInstantiated());
    EXPECT_EQ(countNamed("ProbeManager"), 0u);  // asking created nothing

    ProbeManager* a = ProbeManager::instance();
    ProbeManager* b = ProbeManager::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(ProbeManager::isInstantiated());
    EXPECT_EQ(countNamed("ProbeManager"), 1u);
    EXPECT_EQ(a->entity()->name(), "ProbeManager");
    EXPECT_TRUE(inPersistentRoot(a->entity()));
    // Each deriving class has its own instance.
    EXPECT_FALSE(OtherProbeManager::isInstantiated());
    EXPECT_NE(static_cast<void*>(OtherProbeManager::instance()), static_cast<void*>(a));

    registerSceneWith<engine::Component>("SingletonEmpty", "Nothing");
    h.loadScene("SingletonEmpty");
    EXPECT_EQ(ProbeManager::instance(), a);
}

TEST(ComponentSingleton, PlacedComponentIsAdoptedAndADuplicateIsLeftAlone) {
    Harness h;
    registerSceneWith<ProbeManager>("SingletonFirst", "PlacedManager");
    registerSceneWith<ProbeManager>("SingletonSecond", "DuplicateManager");
    registerSceneWith<engine::Component>("SingletonThird", "Nothing");

    h.loadScene("SingletonFirst");
    // Asked before instance() is called, so the load itself must have adopted the component; an
    // access could have created one.
    ASSERT_TRUE(ProbeManager::isInstantiated());
    ProbeManager* placed = ProbeManager::instance();
    EXPECT_EQ(placed->entity()->name(), "PlacedManager");
    EXPECT_TRUE(inPersistentRoot(placed->entity()));

    h.loadScene("SingletonSecond");
    engine::Entity* dupRoot = engine::World::instance().findByName("DuplicateManager");
    ASSERT_NE(dupRoot, nullptr);
    ProbeManager* duplicate = dupRoot->getComponent<ProbeManager>();
    ASSERT_NE(duplicate, nullptr);  // not destroyed
    EXPECT_FALSE(inPersistentRoot(dupRoot));
    EXPECT_EQ(ProbeManager::instance(), placed);
    EXPECT_EQ(countNamed("ProbeManager"), 0u);  // nothing was created by the accesses
}

TEST(ComponentSingleton, DestroyedDuplicateKeepsTheLiveInstance) {
    Harness h;
    registerSceneWith<ProbeManager>("SingletonFirst", "PlacedManager");
    registerSceneWith<ProbeManager>("SingletonSecond", "DuplicateManager");
    registerSceneWith<engine::Component>("SingletonThird", "Nothing");
    h.loadScene("SingletonFirst");
    ProbeManager* placed = ProbeManager::instance();
    h.loadScene("SingletonSecond");

    // The duplicate goes with its scene.
    h.loadScene("SingletonThird");
    EXPECT_EQ(engine::World::instance().findByName("DuplicateManager"), nullptr);
    EXPECT_TRUE(ProbeManager::isInstantiated());
    EXPECT_EQ(ProbeManager::instance(), placed);

    // A duplicate destroyed on its own as well.
    engine::Entity* extra = engine::Entity::create("ExtraManager");
    auto* dup = extra->addComponent<ProbeManager>();
    // Destroys just the component, not its entity. The stored instance may be cleared only when
    // the dying component is that instance, not whenever one of its type goes.
    engine::destroy(dup);
    h.runFrame();
    EXPECT_TRUE(ProbeManager::isInstantiated());
    EXPECT_EQ(ProbeManager::instance(), placed);
}

TEST(ComponentSingleton, DestroyedOrQuitInstanceIsClearedAndMadeAgain) {
    Harness h;
    ProbeManager* first = ProbeManager::instance();
    engine::destroy(first->entity());
    // The destruction has taken effect after this frame; the count of 1 further down shows that
    // the first object is really gone.
    h.runFrame();
    EXPECT_FALSE(ProbeManager::isInstantiated());
    ProbeManager* second = ProbeManager::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(countNamed("ProbeManager"), 1u);

    // Quitting clears the stored instance but leaves the object in the world, so the next access
    // has something to find.
    second->quit();
    EXPECT_FALSE(ProbeManager::isInstantiated());
    // A later access finds the surviving object again rather than making another.
    EXPECT_EQ(ProbeManager::instance(), second);
    EXPECT_EQ(countNamed("ProbeManager"), 1u);
}

TEST(SimpleComponentSingleton, AdoptedOnlyByWakeAndKeptAcrossLoads) {
    Harness h;
    EXPECT_EQ(ProbeSimple::Instance(), nullptr);
    EXPECT_EQ(countNamed("ProbeSimple"), 0u);  // never created by access

    registerSceneWith<ProbeSimple>("SimpleFirst", "PlacedSimple");
    registerSceneWith<ProbeSimple>("SimpleSecond", "DuplicateSimple");
    registerSceneWith<engine::Component>("SimpleThird", "Nothing");
    h.loadScene("SimpleFirst");
    ProbeSimple* placed = ProbeSimple::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(inPersistentRoot(placed->entity()));
    h.loadScene("SimpleSecond");
    EXPECT_EQ(ProbeSimple::Instance(), placed);
    h.loadScene("SimpleThird");  // the duplicate goes with its scene
    EXPECT_EQ(ProbeSimple::Instance(), placed);

    // Destroying the adopted object brings Instance() back to null: unlike ComponentSingleton, an
    // access makes no replacement.
    engine::destroy(placed->entity());
    h.runFrame();
    EXPECT_EQ(ProbeSimple::Instance(), nullptr);
}

TEST(DontDestroyObject, KeepsItsObjectAcrossLoads) {
    Harness h;
    // The component sits on a child, yet the path Kept/Child survives, so the root is kept along
    // with it. Dropped is the control: a plain root of the same scene that goes away with it.
    engine::SceneLoader::registerScene("KeepFirst", [](engine::Scene& s) {
        s.createRoot("Kept")->createChild("Child")->addComponent<TLib::DontDestroyObject>();
        s.createRoot("Dropped");
    });
    registerSceneWith<engine::Component>("KeepSecond", "Nothing");
    h.loadScene("KeepFirst");
    h.loadScene("KeepSecond");
    EXPECT_NE(engine::World::instance().findByPath("Kept/Child"), nullptr);
    EXPECT_EQ(engine::World::instance().findByName("Dropped"), nullptr);
}

namespace {
// The initializer of constructed runs for each object made, so s_made counts constructions, and 1
// after two accesses means that the second reused the first.
class PlainA : public TLib::PlainSingleton<PlainA> {
public:
    int constructed = ++s_made;
    static inline int s_made = 0;
};
}  // namespace

TEST(PlainSingleton, OneInstancePerTypeMadeOnFirstAccess) {
    PlainA* a = PlainA::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PlainA::instance(), a);
    EXPECT_EQ(PlainA::s_made, 1);
    class PlainB : public TLib::PlainSingleton<PlainB> {};
    EXPECT_NE(static_cast<void*>(PlainB::instance()), static_cast<void*>(a));
}

namespace {
// Declaring Dispose(bool) hides the inherited overloads, so the using line brings back the
// Dispose() without arguments for the test to call. That one ends up in the override with
// disposing set to true.
class Disposer : public TLib::DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;
    bool fail = false;
    int calls = 0;
    bool lastDisposing = false;

protected:
    void Dispose(bool disposing) override {
        ++calls;
        lastDisposing = disposing;
        if (fail) throw std::runtime_error("release failed");
        DisposableBehaviour::Dispose(disposing);
    }
};
}  // namespace

TEST(DisposableBehaviour, DisposeRunsDisposingAndSwallowsFailuresAtEveryConsoleLevel) {
    Harness h;
    auto* d = engine::Entity::create("Disposer")->addComponent<Disposer>();
    {
        LogCapture cap;
        d->Dispose();
        EXPECT_EQ(d->calls, 1);
        EXPECT_TRUE(d->lastDisposing);
        EXPECT_TRUE(cap.lines().empty());
    }
    d->fail = true;
    // The failure is logged as one error even with the console set to Off, so the level does not
    // filter it; the exception itself does not reach the caller.
    for (int level : {TLib::Console::Max, TLib::Console::Off}) {
        TLib::Console::setLevel(level);
        LogCapture cap;
        EXPECT_NO_THROW(d->Dispose());
        EXPECT_EQ(cap.count(engine::LogType::Error), 1u) << level;
        EXPECT_EQ(cap.lines().size(), 1u);
        EXPECT_TRUE(cap.contains("release failed"));
    }
    // The level is static state, so it is put back rather than left at Off for tests that run
    // later.
    TLib::Console::reset();
}
