// The layout pass keeps lists of its layout groups and root canvases instead
// of walking the world each frame. A list that loses track of one means a
// layout silently not done, so each step below compares the lists with what
// a walk of the world finds, in the walk's order, and checks the layout the
// pass then does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UINode.h"

using engine::Entity;
using engine::Node;
using engine::Vector2;
using namespace engine::ui;

namespace {

// What the pass found before it kept its lists.
std::vector<LayoutGroup*> walkedGroups() {
    std::vector<LayoutGroup*> out;
    for (LayoutGroup* g : engine::World::instance().findObjectsOfType<LayoutGroup>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

std::vector<Canvas*> walkedRootCanvases() {
    std::vector<Canvas*> out;
    auto visit = [&](Entity& root) {
        root.visit([&](Entity& e) {
            if (!e.activeInHierarchy()) return false;
            if (auto* c = e.getComponent<Canvas>(); c && c->isRootCanvas()) {
                out.push_back(c);
                return false;
            }
            return true;
        });
    };
    auto& world = engine::World::instance();
    if (engine::Scene* s = world.activeScene())
        for (auto& r : s->roots()) visit(*r);
    for (auto& r : world.persistentScene().roots()) visit(*r);
    return out;
}

void expectListsMatchTheWalk(const char* step) {
    EXPECT_EQ(LayoutGroup::activeGroups(), walkedGroups()) << step;
    EXPECT_EQ(Canvas::activeRootCanvases(), walkedRootCanvases()) << step;
}

// A row of two 100-wide children: the left edge of the second one tells
// whether the row was laid out (110 from the row's left edge with a spacing of 10).
Entity* makeRow(Entity* parent, const std::string& name) {
    Entity* e = parent ? parent->createChild(name) : Entity::create(name);
    Node(e).rect({.5f, .5f}, {400, 100});
    e->addComponent<HorizontalLayoutGroup>()->setSpacing(10);
    Node(e).child("A").rect({.5f, .5f}, {100, 50});
    Node(e).child("B").rect({.5f, .5f}, {100, 50});
    return e;
}

float secondChildOffset(Entity* row) {
    auto* rt = row->find("B")->transformAs<RectTransform>();
    return rt->localPosition().x + rt->rect().xMin() - row->transformAs<RectTransform>()->rect().xMin();
}

}  // namespace

TEST(LayoutRegistry, TracksGroupsThroughWakeEnableReparentAndDestroy) {
    engine::testing::Harness h;
    Entity* ui = Entity::create("UI");
    ui->addComponent<Canvas>();
    Node(ui).fullScreen();

    // Built on an inactive parent: not awake, not listed, not laid out.
    Entity* hidden = Node(ui).child("Hidden").active(false).entity();
    Entity* row = makeRow(hidden, "Row");
    h.runFrame();
    expectListsMatchTheWalk("inactive parent");
    EXPECT_TRUE(LayoutGroup::activeGroups().empty());
    EXPECT_NE(secondChildOffset(row), 110.f);

    // Woken by the parent's activation.
    hidden->setActive(true);
    h.runFrame();
    expectListsMatchTheWalk("woken");
    EXPECT_FLOAT_EQ(secondChildOffset(row), 110.f);

    // Disabled: its children are left where they are; enabled again: laid out.
    auto* group = row->getComponent<HorizontalLayoutGroup>();
    group->setEnabled(false);
    group->setSpacing(30);
    h.runFrame();
    expectListsMatchTheWalk("disabled");
    EXPECT_FLOAT_EQ(secondChildOffset(row), 110.f);
    group->setEnabled(true);
    h.runFrame();
    expectListsMatchTheWalk("enabled");
    EXPECT_FLOAT_EQ(secondChildOffset(row), 130.f);

    // Reparented under an inactive entity and back: out of the list and in again.
    Entity* shelf = Node(ui).child("Shelf").active(false).entity();
    row->setParent(shelf, false);
    group->setSpacing(20);
    h.runFrame();
    expectListsMatchTheWalk("under an inactive parent");
    EXPECT_FLOAT_EQ(secondChildOffset(row), 130.f);
    row->setParent(ui, false);
    h.runFrame();
    expectListsMatchTheWalk("back under the canvas");
    EXPECT_FLOAT_EQ(secondChildOffset(row), 120.f);

    // A detached tree is in no scene: listed only once attached.
    auto loose = std::make_unique<Entity>("Loose");
    Entity* looseRow = makeRow(loose.get(), "Row");
    expectListsMatchTheWalk("detached");
    ui->addChild(std::move(loose));
    h.runFrame();
    expectListsMatchTheWalk("attached");
    EXPECT_FLOAT_EQ(secondChildOffset(looseRow), 110.f);

    // Destroyed: gone from the list at once, and removed without a trace at
    // the end of the frame (a dangling entry would be read by the next pass).
    engine::destroy(row);
    expectListsMatchTheWalk("destroyed");
    h.runFrames(2);
    expectListsMatchTheWalk("removed");
    EXPECT_EQ(LayoutGroup::activeGroups().size(), 1u);
    engine::destroy(looseRow->getComponent<HorizontalLayoutGroup>());
    h.runFrames(2);
    expectListsMatchTheWalk("component destroyed");
    EXPECT_TRUE(LayoutGroup::activeGroups().empty());
}

// The order of the walk: parents before children whatever the order the
// groups were made in, so a nested group is laid out in the same pass with
// the size its parent gives it.
TEST(LayoutRegistry, NestedGroupsAreLaidOutParentFirst) {
    engine::testing::Harness h;
    Entity* ui = Entity::create("UI");
    ui->addComponent<Canvas>();
    Node(ui).fullScreen();
    Entity* column = Node(ui).child("Column").rect({.5f, .5f}, {600, 400}).entity();
    Entity* inner = Node(column).child("Inner").rect({.5f, .5f}, {100, 100}).entity();
    // The inner group exists first, so a list in the order groups were made would run it first.
    auto* innerRow = inner->addComponent<HorizontalLayoutGroup>();
    innerRow->setChildForceExpand(true);
    for (const char* n : {"A", "B", "C"}) Node(inner).child(n).rect({.5f, .5f}, {50, 50});
    auto* col = column->addComponent<VerticalLayoutGroup>();
    col->setChildControlCross(true);
    h.runFrame();
    expectListsMatchTheWalk("nested");
    // The column widened the inner row to 600; the row spread its three
    // children over it (run on its old width of 100, the last would start at 50).
    EXPECT_FLOAT_EQ(inner->transformAs<RectTransform>()->rect().width, 600.f);
    auto* c = inner->find("C")->transformAs<RectTransform>();
    EXPECT_FLOAT_EQ(c->localPosition().x + c->rect().xMin(), 100.f);
    EXPECT_EQ(LayoutGroup::activeGroups(), (std::vector<LayoutGroup*>{col, innerRow}));

    // Sibling order moves with the entities.
    makeRow(ui, "First");
    Entity* second = makeRow(ui, "Second");
    second->setSiblingIndex(0);
    expectListsMatchTheWalk("siblings reordered");
    EXPECT_EQ(LayoutGroup::activeGroups().front(), second->getComponent<LayoutGroup>());
}

TEST(LayoutRegistry, SceneUnloadKeepsOnlyThePersistentRoot) {
    engine::testing::Harness h;
    engine::SceneLoader::registerScene("LayoutRegistryScene", [](engine::Scene& s) {
        Entity* ui = s.createRoot("SceneUI");
        ui->addComponent<Canvas>();
        Node(ui).fullScreen();
        makeRow(ui, "SceneRow");
    });
    Entity* kept = Entity::create("KeptUI");
    kept->addComponent<Canvas>();
    Node(kept).fullScreen();
    Entity* keptRow = makeRow(kept, "KeptRow");
    engine::dontDestroyOnLoad(kept);
    Entity* gone = Entity::create("GoneUI");
    gone->addComponent<Canvas>();
    makeRow(gone, "GoneRow");
    h.runFrame();
    expectListsMatchTheWalk("before the load");
    EXPECT_EQ(Canvas::activeRootCanvases().size(), 2u);

    h.loadScene("LayoutRegistryScene");
    expectListsMatchTheWalk("after the load");
    auto groups = LayoutGroup::activeGroups();
    ASSERT_EQ(groups.size(), 2u);
    // The active scene's come before the persistent root's, as in the walk.
    EXPECT_EQ(groups[0]->entity()->name(), "SceneRow");
    EXPECT_EQ(groups[1], keptRow->getComponent<LayoutGroup>());
    auto canvases = Canvas::activeRootCanvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0]->entity()->name(), "SceneUI");
    EXPECT_EQ(canvases[1]->entity(), kept);
    h.runFrame();
    Entity* sceneRow = engine::World::instance().findByPath("SceneUI/SceneRow");
    ASSERT_NE(sceneRow, nullptr);
    EXPECT_FLOAT_EQ(secondChildOffset(sceneRow), 110.f);
    engine::SceneLoader::unregisterScene("LayoutRegistryScene");
}

// Root canvases: nested ones belong to their root, inactive ones are left
// out, and a canvas put under another is no longer a root.
TEST(LayoutRegistry, RootCanvasesAreSyncedAsTheWalkFindsThem) {
    engine::testing::Harness h;
    Entity* a = Entity::create("A");
    a->addComponent<Canvas>();
    Node(a).fullScreen();
    Node(a).child("Nested").add<Canvas>();
    Entity* b = Entity::create("B");
    b->addComponent<Canvas>();
    Node(b).fullScreen();
    Entity* off = Entity::create("Off");
    off->addComponent<Canvas>();
    off->setActive(false);
    expectListsMatchTheWalk("three roots, one inactive");
    EXPECT_EQ(Canvas::activeRootCanvases(), (std::vector<Canvas*>{a->getComponent<Canvas>(), b->getComponent<Canvas>()}));

    b->setParent(a, false);
    expectListsMatchTheWalk("one under the other");
    EXPECT_EQ(Canvas::activeRootCanvases(), (std::vector<Canvas*>{a->getComponent<Canvas>()}));
    off->setActive(true);
    expectListsMatchTheWalk("activated");

    // The pass syncs what it lists: a child anchored to the right edge
    // follows a new screen width in the next frame.
    Entity* pin = Node(off).child("Pin").rect({1, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {10, 10}).entity();
    Node(off).fullScreen();
    h.runFrame();
    auto* rt = pin->transformAs<RectTransform>();
    EXPECT_FLOAT_EQ(rt->worldCenter().x, 1920 - 5);
    engine::Screen::setSize(1280, 720);
    h.runFrame();
    Vector2 size = off->getComponent<Canvas>()->canvasSize();
    EXPECT_FLOAT_EQ(rt->localPosition().x, size.x / 2);
    engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}
