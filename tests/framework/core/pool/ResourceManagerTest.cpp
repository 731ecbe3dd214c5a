/*
 * Checks a path-keyed resource cache against texts and templates registered in memory. The tests
 * request resources directly or with a callback, dispose of the cache, clone templates and look up
 * sprites. Asynchronous loads finish while the harness runs frames, so those tests make their
 * requests first, then step, then read what the callbacks recorded. Logs are captured beside the
 * results because a null may mean a missing path, a load still running or an entry of another
 * kind, and the log line marks the missing path.
 */
#include "framework/core/pool/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"

using engine::TextAsset;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// The using declaration makes Dispose callable from the tests, which need to empty the cache at a
// chosen moment.
class CacheManager : public TLib::ResourceManager<CacheManager> {
public:
    using ResourceManager::Dispose;
};

// Has no behaviour; it gives instantiate a component type to find on the clone, and the tests
// reach the cloned entity through it.
class Marker : public engine::Component {};

class ResourceManagerTest : public ::testing::Test {
protected:
    // The harness is a member, so it exists before this runs and is destroyed after TearDown;
    // registration and removal of the template both happen within its lifetime.
    void SetUp() override {
        TLib::Console::reset();
        engine::Resources::addText("Data/Note", "hello");
        engine::Resources::addText("Data/Other", "other");
        engine::Templates::registerTemplate("Test/Cache/Boat",
                                            [](engine::TemplateBuilder& b) { b.root("BoatRoot").add<Marker>(); });
    }
    void TearDown() override { engine::Templates::unregisterTemplate("Test/Cache/Boat"); }
    Harness h;
};

}  // namespace

TEST_F(ResourceManagerTest, SynchronousLoadsAreCachedPerPathAndKind) {
    auto* cache = CacheManager::instance();
    ASSERT_NE(cache, nullptr);
    auto first = cache->getResource<TextAsset>("Data/Note");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    // Replaces the text behind the cache. The unchanged pointer on the next request, and "changed"
    // only after Dispose, tell a cached answer from a new load.
    engine::Resources::addText("Data/Note", "changed");  // the cache answers, not the engine
    EXPECT_EQ(cache->getResource<TextAsset>("Data/Note"), first);

    LogCapture cap;
    EXPECT_EQ(cache->getResource<engine::Entity>("Data/Note"), nullptr);  // cached as another kind
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_EQ(cache->getResource<TextAsset>("Data/Missing"), nullptr);
    EXPECT_EQ(cache->getResource<TextAsset>("Data/Missing"), nullptr);
    EXPECT_EQ(cap.count("Data/Missing is not found"), 2u);  // never cached, tried each time
    EXPECT_FALSE(cache->isCached("Data/Missing"));

    // Disposal empties the manager without retiring it: the same pointer serves the next request
    // with a fresh load.
    cache->Dispose();
    EXPECT_FALSE(cache->isCached("Data/Note"));
    EXPECT_EQ(cache->getResource<TextAsset>("Data/Note")->text, "changed");
}

TEST_F(ResourceManagerTest, EveryAsynchronousRequestGetsItsCallbackOnce) {
    auto* cache = CacheManager::instance();
    std::vector<std::string> got;
    // Tags each result with its requester, as in "a:hello", so that both the order and the number
    // of callbacks can be read from one list. The name is captured by value because the callback
    // runs after record has returned.
    auto record = [&](const char* who) {
        return [&got, who](std::shared_ptr<TextAsset> t) {
            got.push_back(std::string(who) + ":" + (t ? t->text : "null"));
        };
    };
    cache->getResourceAsync<TextAsset>("Data/Note", record("a"));
    cache->getResourceAsync<TextAsset>("Data/Note", record("b"));  // still loading
    LogCapture cap;
    EXPECT_EQ(cache->getResource<TextAsset>("Data/Note"), nullptr);  // loading: nothing, no log
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(h.runUntil([&] { return got.size() == 2; }, 10));
    EXPECT_EQ(got, (std::vector<std::string>{"a:hello", "b:hello"}));

    cache->getResourceAsync<TextAsset>("Data/Note", record("c"));  // cached: inside the call
    // No frame ran since the request, so a caller must be ready for its callback before
    // getResourceAsync returns.
    EXPECT_EQ(got.back(), "c:hello");

    // A failed load calls back with nothing and leaves the path uncached.
    cache->getResourceAsync<TextAsset>("Data/Gone", record("d"));
    // Joins the failing load of the same path. Both callers get a null, yet the log holds one
    // line, whereas the synchronous lookups above logged once per try.
    cache->getResourceAsync<TextAsset>("Data/Gone", record("e"));
    ASSERT_TRUE(h.runUntil([&] { return got.size() == 5; }, 10));
    EXPECT_EQ(got[3], "d:null");
    EXPECT_EQ(got[4], "e:null");
    EXPECT_EQ(cap.count("Data/Gone is not found"), 1u);
    EXPECT_FALSE(cache->isCached("Data/Gone"));
}

TEST_F(ResourceManagerTest, AsynchronousLoadsOfEveryKindCompleteInStartOrder) {
    engine::AudioClip::addClip("Sound/Order", engine::AudioClip::create("Order", 100, 1, 1000));
    std::vector<std::string> order;
    auto note = [&order](std::string what) {
        return [&order, what](engine::AsyncOperation&) { order.push_back(what); };
    };
    // Uses the loaders directly, without the cache. The handle carries an operation to wait on and
    // a result slot, which is read here only after the frames have run.
    auto text = TLib::ResourceLoader<TextAsset>::loadAsync("Data/Note");
    auto tree = TLib::ResourceLoader<engine::Entity>::loadAsync("Test/Cache/Boat");
    auto clip = TLib::ResourceLoader<engine::AudioClip>::loadAsync("Sound/Order");
    // Nothing is registered under this name. The operation still completes, in its turn, and
    // leaves a null result.
    auto sprite = TLib::ResourceLoader<engine::Sprite>::loadAsync("Sprite/Nowhere");
    auto other = TLib::ResourceLoader<TextAsset>::loadAsync("Data/Other");
    text.operation->onCompleted(note("text"));
    tree.operation->onCompleted(note("template"));
    clip.operation->onCompleted(note("clip"));
    sprite.operation->onCompleted(note("sprite"));
    other.operation->onCompleted(note("other text"));
    EXPECT_TRUE(order.empty());  // never inside the call
    h.runFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"text", "template", "clip", "sprite", "other text"}));
    EXPECT_EQ((*text.result)->text, "hello");
    ASSERT_NE(*tree.result, nullptr);
    EXPECT_EQ((*tree.result)->name(), "BoatRoot");
    EXPECT_NE(*clip.result, nullptr);
    EXPECT_EQ(*sprite.result, nullptr);
}

TEST_F(ResourceManagerTest, AsynchronousTemplateLoadAndDisposeWhileLoading) {
    auto* cache = CacheManager::instance();
    std::shared_ptr<engine::Entity> prototype;
    // Counts calls apart from the pointer, so a callback that delivers null is not mistaken for
    // one that never came.
    int calls = 0;
    cache->getResourceAsync<engine::Entity>("Test/Cache/Boat", [&](std::shared_ptr<engine::Entity> e) {
        prototype = e;
        ++calls;
    });
    ASSERT_TRUE(h.runUntil([&] { return calls == 1; }, 10));
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->name(), "BoatRoot");
    EXPECT_FALSE(prototype->activeInHierarchy());  // a prototype never wakes

    // Disposed while a load runs: the caller still hears back, the cache stays empty.
    std::string text;
    cache->getResourceAsync<TextAsset>("Data/Other",
                                       [&](std::shared_ptr<TextAsset> t) { text = t ? t->text : "null"; });
    // No frame has run since the request, so the load is still under way when the cache is
    // emptied.
    cache->Dispose();
    ASSERT_TRUE(h.runUntil([&] { return !text.empty(); }, 10));
    EXPECT_EQ(text, "other");
    EXPECT_FALSE(cache->isCached("Data/Other"));
}

TEST_F(ResourceManagerTest, InstantiateNamesTheCloneLikeItsTemplate) {
    auto* cache = CacheManager::instance();
    engine::Entity* parent = engine::Entity::create("Parent");
    // Asks for a component, so the result is the Marker on the clone, not the entity; the clone
    // keeps the root name "BoatRoot" with nothing appended.
    Marker* m = cache->instantiate<Marker>("Test/Cache/Boat", parent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->entity()->name(), "BoatRoot");
    EXPECT_EQ(m->entity()->parent(), parent);
    EXPECT_TRUE(m->entity()->activeInHierarchy());
    // Without a parent argument the clone has no parent, and a second call makes a separate
    // entity.
    engine::Entity* top = cache->instantiate<engine::Entity>("Test/Cache/Boat");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_NE(top, m->entity());
    EXPECT_EQ(cache->instantiate<TLib::ResourceManager<CacheManager>>("Test/Cache/Boat"),
              nullptr);  // no such component
    LogCapture cap;
    EXPECT_EQ(cache->instantiate<Marker>("Test/Cache/None"), nullptr);
    EXPECT_TRUE(cap.contains("Test/Cache/None is not found"));
}

TEST_F(ResourceManagerTest, SpritesComeFromTheFirstAtlasThatHasTheName) {
    auto* cache = CacheManager::instance();
    // Two sprites share one name, so comparing pointers shows which atlas answered. The third
    // atlas would return the other one if it took precedence.
    auto shell = engine::Sprite::named("shell");
    auto otherShell = engine::Sprite::named("shell");
    std::vector<std::string> asked;
    cache->m_spriteAtlas.push_back([&](const std::string& n) -> std::shared_ptr<engine::Sprite> {
        asked.push_back("first:" + n);
        return nullptr;
    });
    cache->m_spriteAtlas.push_back([&](const std::string& n) -> std::shared_ptr<engine::Sprite> {
        asked.push_back("second:" + n);
        return n == "shell" ? shell : nullptr;
    });
    cache->m_spriteAtlas.push_back([&](const std::string&) { return otherShell; });
    LogCapture cap;
    // Atlases are asked in the order they were added and receive just the last path segment:
    // "Some/Deep/Folder/shell" becomes "shell". The search stops at the first non-null answer.
    EXPECT_EQ(cache->getSprite("Some/Deep/Folder/shell"), shell);
    EXPECT_EQ(asked, (std::vector<std::string>{"first:shell", "second:shell"}));
    EXPECT_TRUE(cap.lines().empty());  // the path itself was never loaded
    // With no atlas left, the lookup falls back to the full path, which is what the log then
    // names. Clearing also drops lambdas that refer to locals of this test.
    cache->m_spriteAtlas.clear();
    EXPECT_EQ(cache->getSprite("Sprite/NoSuchImage"), nullptr);
    EXPECT_TRUE(cap.contains("Sprite/NoSuchImage is not found"));
}
