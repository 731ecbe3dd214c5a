/*
 * Checks how text assets are loaded, cached and released, and how a named template becomes a live
 * entity. Assets come from memory through addText or from files under the root, whose extension
 * the caller leaves out. Asynchronous loads finish when a frame runs, and a cached asset can be
 * unloaded once no caller holds it. The template test shows that references set in the builder are
 * in place before awake.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using engine::Resources;
using engine::testing::Harness;

TEST(Resources, AsynchronousLoadsCompleteOnLaterFramesInStartOrder) {
    Harness h;
    Resources::addText("Test/A", "a");
    Resources::addText("Test/B", "b");
    std::vector<std::string> events;
    // Both texts are already in memory, yet the load still completes on a later frame, so callers
    // may add handlers after starting it.
    auto ra = Resources::loadTextAsync("Test/A");
    auto rb = Resources::loadTextAsync("Test/B");
    auto rm = Resources::loadTextAsync("Test/Missing");
    ra->onCompleted([&](engine::AsyncOperation&) { events.push_back("a1"); });
    rb->onCompleted([&](engine::AsyncOperation&) { events.push_back("b"); });
    ra->onCompleted([&](engine::AsyncOperation&) { events.push_back("a2"); });
    rm->onCompleted([&](engine::AsyncOperation&) { events.push_back("missing"); });
    EXPECT_FALSE(ra->isDone());
    h.runFrame();
    // Handlers are grouped by load, in the order the loads began: a2 runs before b although it was
    // added after it.
    EXPECT_EQ(events, (std::vector<std::string>{"a1", "a2", "b", "missing"}));
    EXPECT_EQ(ra->asset()->text, "a");
    // A failed load completes too and runs its handlers; the null asset is what tells it apart.
    EXPECT_EQ(rm->asset(), nullptr);
    bool late = false;
    ra->onCompleted([&](engine::AsyncOperation&) { late = true; });
    EXPECT_TRUE(late) << "a handler added after completion runs at once";
}

TEST(Resources, FilesUnderTheRootAndUnloadUnused) {
    Harness h;
    auto dir = h.dataDir() / "res";
    std::filesystem::create_directories(dir / "Table");
    std::ofstream(dir / "Table" / "X.json") << "[1]";
    std::ofstream(dir / "Note.txt") << "note";
    auto old = Resources::root();
    Resources::setRoot(dir);
    {
        // This handle is what keeps X in the cache until the block ends.
        auto x = Resources::loadText("Table/X");
        ASSERT_TRUE(x);
        EXPECT_EQ(x->text, "[1]");
        // The returned handle is a temporary, so Note stays cached with no holder.
        EXPECT_EQ(Resources::loadText("Note")->text, "note");
        EXPECT_EQ(Resources::loadText("Nope"), nullptr);
        EXPECT_EQ(Resources::loadText("../res/Note"), nullptr) << "paths stay inside the root";
        EXPECT_EQ(Resources::loadText((dir / "Note").string()), nullptr) << "no absolute paths";
        EXPECT_EQ(Resources::unloadUnused(), 1u) << "Note is not held";
        EXPECT_EQ(Resources::loadText("Table/X"), x) << "held asset stays cached";
    }
    // X lost its last holder when the block closed, so now it is the one unloaded.
    EXPECT_EQ(Resources::unloadUnused(), 1u);
    EXPECT_EQ(Resources::cachedCount(), 0u);
    // The root outlives the harness, so later tests would otherwise look in this folder.
    Resources::setRoot(old);
}

namespace {
struct Holder : engine::Component {
    engine::Ref<engine::Entity> label;
    // Noted inside awake, because a check after instantiate could not tell whether the reference
    // was set before or after waking.
    bool labelBoundAtAwake = false;
    void awake() override { labelBoundAtAwake = static_cast<bool>(label); }
};
WM_TEMPLATE("Test/Engine/Holder", [](engine::TemplateBuilder& b) {
    auto root = b.root("Holder");
    auto* h = root.add<Holder>();
    // Bound while the template is being built, so the component can rely on label in its awake.
    h->label = root.child("Label").tag("TestLabel").entity();
});
}  // namespace

TEST(Templates, InstantiateBindsReferencesBeforeWaking) {
    Harness h;
    engine::Entity* parent = engine::Entity::create("Parent");
    engine::Entity* e = engine::instantiate("Test/Engine/Holder", parent);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent(), parent);
    EXPECT_TRUE(e->getComponent<Holder>()->labelBoundAtAwake);
    EXPECT_EQ(engine::findWithTag("TestLabel"), e->find("Label"));
    engine::testing::LogCapture log;
    // An unknown name gives null and a log entry that quotes it.
    EXPECT_EQ(engine::instantiate("Test/Engine/Nothing"), nullptr);
    EXPECT_TRUE(log.contains("Test/Engine/Nothing"));
}
