/*
 * Clones an entity tree and checks what the copy takes over, what it leaves out and when it wakes.
 * The fixture builds one panel with components, an inactive branch and handles that point inside
 * and outside the tree, and most tests clone it and compare the two. A clone is made either with
 * instantiate, which places it in the world at once, or with cloneTree, which returns a detached
 * tree that sleeps until it is attached. Handles are redirected through remapRefs, so a component
 * that holds references must pass them to the map there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Entity;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// Handles into its own tree and out of it, as a window or a pooled effect holds them.
class Holder : public engine::Cloneable<Holder> {
public:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    // Handles to something inside the cloned tree are switched to its copy, handles outside are
    // kept, and handles to something in the tree that was not copied become null. Members left out
    // of this call keep the copied value, which suits value but would leave a handle pointing into
    // the original's tree.
    void remapRefs(const engine::CloneMap& map) override { map.remap(icon, label, self, outside, list, plain, place); }

    Ref<engine::ui::Image> icon;
    // A raw pointer, to show that the map redirects these as well as Ref handles.
    engine::ui::Text* label = nullptr;
    Ref<Entity> self;
    Ref<Entity> outside;
    std::vector<Ref<Entity>> list;
    Ref<engine::Component> plain;
    Ref<engine::Transform> place;
    int value = 0;
    int awakes = 0, enables = 0;
};

// Has no copy: left out of clones.
class Plain : public engine::Component {
public:
    int value = 0;
};

// Derives from a cloneable class without opting in itself.
class MoreHolder : public Holder {
public:
    // The part that a copy made as a plain Holder would drop.
    int extra = 7;
};

// The tree is Panel with the children Icon, Label and Hidden, and Deep below Hidden. Outsider is a
// separate root. The raw pointers are shortcuts to the originals and own nothing.
class Clone : public ::testing::Test {
protected:
    void SetUp() override {
        outsider = Entity::create("Outsider");
        root = Entity::create("Panel");
        // Tag, layer, transform and the component settings below are given distinctive values, so
        // that a copy left at its defaults is noticed.
        root->setTag("Window");
        root->setLayer(5);
        root->transform()->setLocalPosition({3, 4, 0});
        root->transform()->setLocalEulerAngles({0, 0, 30});
        root->transform()->setLocalScale({2, 2, 1});

        icon = root->createChild("Icon");
        auto* rect = engine::ui::RectTransform::of(icon);
        rect->set({0, 0}, {1, 0.5f}, {0.25f, 0.75f}, {12, -8}, {40, 20});
        // Only z changes: x and y are read back because they follow from the anchors and offset
        // just set.
        rect->setLocalPosition({rect->localPosition().x, rect->localPosition().y, -3});
        image = icon->addComponent<engine::ui::Image>();
        image->setColor({0.1f, 0.2f, 0.3f, 0.4f});
        image->setType(engine::ui::ImageType::Filled);
        image->setFillAmount(0.35f);
        image->setRaycastTarget(false);
        icon->addComponent<engine::ui::CanvasGroup>()->setAlpha(0.6f);

        Entity* labelEntity = root->createChild("Label");
        text = labelEntity->addComponent<engine::ui::Text>();
        text->setText("Hello");
        text->setFontSize(31);
        text->setAlignment(engine::ui::TextAnchor::LowerRight);
        // The component is switched off while its entity stays active, so the enabled flag is
        // tested apart from the active flag.
        text->setEnabled(false);

        hidden = root->createChild("Hidden");
        // Deep keeps its own active flag but is inactive through this parent, so its components do
        // not wake.
        hidden->setActive(false);
        hidden->setTag("Secret");
        Entity* deep = hidden->createChild("Deep");
        deep->transform()->setLocalPosition({-1, 2, 5});
        auto* line = deep->addComponent<engine::LineRenderer>();
        line->setPositions({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}});
        line->setStartWidth(0.5f);
        line->setEndColor({1, 0, 0, 1});
        auto* sprite = deep->addComponent<engine::SpriteRenderer>();
        sprite->setColor({0, 1, 0, 1});
        sprite->setFlipX(true);
        sprite->setSortingOrder(9);

        plain = root->addComponent<Plain>();
        holder = root->addComponent<Holder>();
        holder->icon = image;
        holder->label = text;
        holder->self = root;
        holder->outside = outsider;
        // One handle into the tree, one out of it and one empty: the three cases a list must keep
        // in order.
        holder->list = {Ref<Entity>(hidden), Ref<Entity>(outsider), Ref<Entity>()};
        holder->plain = plain;
        holder->place = icon->transform();
        holder->value = 42;
    }

    Harness h;
    Entity* outsider = nullptr;
    Entity* root = nullptr;
    Entity* icon = nullptr;
    Entity* hidden = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Text* text = nullptr;
    Plain* plain = nullptr;
    Holder* holder = nullptr;
};

// Flattens a tree into one line per visited entity, so that two trees can be compared as lists.
// The panel itself gives "Panel|Window|5|on". The order of the lines is the order of the visit, so
// swapped siblings show up as a difference.
std::vector<std::string> namesOf(const Entity& e) {
    std::vector<std::string> out;
    e.visit([&](Entity& x) {
        out.push_back(x.path() + "|" + x.tag() + "|" + std::to_string(x.layer()) + "|" +
                      (x.activeSelf() ? "on" : "off"));
        return true;
    });
    return out;
}

// The tolerance allows for rounding in computed positions and angles, where exact equality would
// be brittle.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(Clone, CopiesHierarchyTransformsAndComponentValues) {
    Entity* parent = Entity::create("Parent");
    Entity* copy = engine::instantiate(*root, parent);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->parent(), parent);

    // Same names, tags, layers and active flags, in sibling order (the original's path starts elsewhere).
    auto original = namesOf(*root), copied = namesOf(*copy);
    // Must hold before the loop, which indexes the copied list by the original's length.
    ASSERT_EQ(copied.size(), original.size());
    // The copy hangs under Parent, so "Panel|Window|5|on" is expected as
    // "Parent/Panel|Window|5|on".
    for (size_t i = 0; i < original.size(); ++i) EXPECT_EQ("Parent/" + original[i], copied[i]);

    expectNear(copy->transform()->localPosition(), {3, 4, 0});
    expectNear(copy->transform()->localEulerAngles(), {0, 0, 30});
    expectNear(copy->transform()->localScale(), {2, 2, 1});
    // The path leads through an inactive entity, so this also relies on find() looking into
    // inactive children.
    expectNear(copy->find("Hidden/Deep")->transform()->localPosition(), {-1, 2, 5});

    auto* rect = copy->find("Icon")->transformAs<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 0.5f}));
    EXPECT_EQ(rect->pivot(), (Vector2{0.25f, 0.75f}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{12, -8}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{40, 20}));
    // Checked apart from anchoredPosition, which is two-dimensional and would not show a lost
    // depth.
    EXPECT_FLOAT_EQ(rect->localPosition().z, -3);

    auto* img = copy->find("Icon")->getComponent<engine::ui::Image>();
    ASSERT_NE(img, nullptr);
    // The two must be separate objects; a shared one would pass the value checks below.
    EXPECT_NE(img, image);
    EXPECT_EQ(img->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(img->type(), engine::ui::ImageType::Filled);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.35f);
    EXPECT_FALSE(img->raycastTarget());
    EXPECT_FLOAT_EQ(copy->find("Icon")->getComponent<engine::ui::CanvasGroup>()->alpha(), 0.6f);

    auto* txt = copy->find("Label")->getComponent<engine::ui::Text>();
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text(), "Hello");
    EXPECT_EQ(txt->fontSize(), 31);
    EXPECT_EQ(txt->alignment(), engine::ui::TextAnchor::LowerRight);
    // Label is active, so a false here comes from the component's own flag.
    EXPECT_FALSE(txt->enabled());

    Entity* deep = copy->find("Hidden/Deep");
    auto* line = deep->getComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(1), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(line->startWidth(), 0.5f);
    EXPECT_EQ(line->endColor(), (engine::Color{1, 0, 0, 1}));
    auto* sprite = deep->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->sortingOrder(), 9);

    auto* held = copy->getComponent<Holder>();
    ASSERT_NE(held, nullptr);
    // An ordinary member that remapRefs does not mention comes along with the copy.
    EXPECT_EQ(held->value, 42);
}

TEST_F(Clone, HandlesIntoTheTreeLeadToTheCopyAndOthersAreKept) {
    LogCapture cap;
    Entity* copy = engine::instantiate(*root, nullptr);
    auto* held = copy->getComponent<Holder>();
    ASSERT_NE(held, nullptr);

    EXPECT_EQ(held->icon.get(), copy->find("Icon")->getComponent<engine::ui::Image>());
    EXPECT_EQ(held->label, copy->find("Label")->getComponent<engine::ui::Text>());
    // The root of the tree is remapped like any entity below it.
    EXPECT_EQ(held->self.get(), copy);
    EXPECT_EQ(held->outside.get(), outsider);
    // The empty entry is kept, so positions in the list still match the original's.
    ASSERT_EQ(held->list.size(), 3u);
    EXPECT_EQ(held->list[0].get(), copy->find("Hidden"));
    EXPECT_EQ(held->list[1].get(), outsider);
    EXPECT_EQ(held->list[2].get(), nullptr);
    // The component it pointed at was not copied: it must not drive the original's.
    EXPECT_EQ(held->plain.get(), nullptr);
    EXPECT_EQ(held->place.get(), copy->find("Icon")->transform());

    // The original's handles are its own.
    EXPECT_EQ(holder->icon.get(), image);
    EXPECT_EQ(holder->label, text);
    EXPECT_EQ(holder->self.get(), root);
    EXPECT_EQ(holder->plain.get(), plain);
}

TEST_F(Clone, CopyWakesOnAttachmentOnly) {
    // Zeroing the original's counters first makes the copy's counts clear: even if the numbers are
    // copied along, they begin at 0.
    holder->awakes = holder->enables = 0;
    h.runFrame();
    // The original is already awake and started, so the false flags on the copy below show that
    // this state is not taken over.
    ASSERT_TRUE(holder->isStarted());

    // The returned pointer owns the detached tree. Nothing in it is active in a hierarchy yet, so
    // awake and onEnable have not run.
    auto tree = engine::cloneTree(*root);
    auto* held = tree->getComponent<Holder>();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isAwake());
    EXPECT_FALSE(held->isStarted());
    EXPECT_EQ(held->awakes, 0);
    EXPECT_FALSE(tree->activeInHierarchy());

    // Ownership moves to root, but the objects stay where they are, so held remains valid
    // afterwards.
    Entity* attached = root->addChild(std::move(tree));
    EXPECT_TRUE(held->isAwake());
    EXPECT_EQ(held->awakes, 1);
    EXPECT_EQ(held->enables, 1);
    // Attachment wakes and enables at once, while the start waits for the next frame.
    EXPECT_FALSE(held->isStarted());
    // Inside an inactive child the copy waits, as the original did.
    EXPECT_FALSE(attached->find("Hidden/Deep")->getComponent<engine::LineRenderer>()->isAwake());
    h.runFrame();
    EXPECT_TRUE(held->isStarted());
    EXPECT_EQ(holder->awakes, 0);  // the original is not woken again

    // A copy of an inactive original stays asleep when attached.
    hidden->find("Deep")->addComponent<Holder>();
    // Deep's new Holder sits below an inactive entity, and so does its copy: attaching under the
    // active root is not enough to wake it.
    Entity* hiddenCopy = engine::instantiate(*hidden, root);
    EXPECT_FALSE(hiddenCopy->activeSelf());
    EXPECT_FALSE(hiddenCopy->find("Deep")->getComponent<Holder>()->isAwake());
    hiddenCopy->setActive(true);
    // Switching the branch on is its first activation, so awake runs here, exactly once.
    EXPECT_EQ(hiddenCopy->find("Deep")->getComponent<Holder>()->awakes, 1);
}

TEST_F(Clone, OriginalIsUntouchedByTheCopy) {
    const auto before = namesOf(*root);
    Entity* copy = engine::instantiate(*root, nullptr);
    // The changes cover name, component values, active flag, rectangle and a plain member, so
    // state shared between the two trees in one of these would show in the original.
    copy->setName("Changed");
    copy->find("Icon")->getComponent<engine::ui::Image>()->setFillAmount(0.9f);
    copy->find("Label")->getComponent<engine::ui::Text>()->setText("Other");
    copy->find("Hidden")->setActive(true);
    copy->find("Icon")->transformAs<engine::ui::RectTransform>()->setSizeDelta({1, 1});
    copy->getComponent<Holder>()->value = 1;
    // The copy is removed and a frame run before the checks, so they also cover the effect of
    // tearing it down.
    engine::destroy(copy);
    h.runFrame();

    EXPECT_EQ(namesOf(*root), before);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.35f);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(icon->transformAs<engine::ui::RectTransform>()->sizeDelta(), (Vector2{40, 20}));
    EXPECT_EQ(holder->value, 42);
    // The two are Plain and Holder: cloning adds nothing to the original.
    EXPECT_EQ(root->components().size(), 2u);
    EXPECT_EQ(holder->icon.get(), image);
}

TEST_F(Clone, ComponentsThatCannotBeCopiedAreLeftOutWithAWarning) {
    auto* more = hidden->addComponent<MoreHolder>();
    // This handle goes unused by a copy, since the whole component is left out.
    more->icon = image;
    LogCapture cap;
    Entity* copy = engine::instantiate(*root, nullptr);

    EXPECT_EQ(copy->getComponent<Plain>(), nullptr);
    EXPECT_NE(copy->getComponent<Holder>(), nullptr);
    // Copying a MoreHolder as a Holder would lose its own part: it is left out too.
    EXPECT_EQ(copy->find("Hidden")->getComponent<Holder>(), nullptr);
    // One warning for Plain on the root and one for MoreHolder on Hidden; the text names the class
    // and the entity's path.
    EXPECT_EQ(cap.count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(cap.contains("Plain"));
    EXPECT_TRUE(cap.contains("MoreHolder"));
    EXPECT_TRUE(cap.contains("cannot be cloned"));
    EXPECT_TRUE(cap.contains("Panel/Hidden"));
    // The original keeps everything.
    EXPECT_EQ(root->getComponent<Plain>(), plain);
    EXPECT_EQ(hidden->getComponent<MoreHolder>(), more);
}

TEST_F(Clone, ParentlessCopyStandsWhereTheOriginalIsInTheWorld) {
    // Base is at (10, 0) turned by 90 degrees, so Item's local (1, 0) points upwards and lands at
    // (10, 1) in the world. Its angle there is 90 + 15 = 105.
    Entity* base = Entity::create("Base");
    base->transform()->setLocalPosition({10, 0, 0});
    base->transform()->setLocalEulerAngles({0, 0, 90});
    Entity* item = base->createChild("Item");
    item->transform()->setLocalPosition({1, 0, 0});
    item->transform()->setLocalEulerAngles({0, 0, 15});

    // Without a parent the local values alone would put the copy at (1, 0) with 15 degrees, so it
    // must take the world placement instead.
    Entity* loose = engine::instantiate(*item, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->scene(), engine::World::instance().activeScene());
    expectNear(loose->transform()->position(), item->transform()->position());
    EXPECT_NEAR(loose->transform()->rotationZ(), 105.f, 1e-4f);

    Entity* under = engine::instantiate(*item, outsider);
    // With a parent given, the local values are kept as they are, and the world position follows
    // from the new parent.
    expectNear(under->transform()->localPosition(), {1, 0, 0});
    EXPECT_NEAR(under->transform()->localEulerAngles().z, 15.f, 1e-4f);
}

TEST_F(Clone, EntitiesAndComponentsMarkedForRemovalAreNotCopied) {
    // No frame runs between these calls and the cloning, so the copy must heed the removal marks
    // themselves.
    engine::destroy(hidden);
    engine::destroy(plain);
    LogCapture cap;
    Entity* copy = engine::instantiate(*root, nullptr);
    EXPECT_EQ(copy->find("Hidden"), nullptr);
    // Icon and Label; Hidden was the third child.
    EXPECT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->getComponent<Plain>(), nullptr);
    EXPECT_EQ(cap.count(engine::LogType::Warning), 0u);  // a removed component is not a failure
    // The handle pointed at Hidden, which has no copy, so it ends up empty while the list keeps
    // its slot.
    EXPECT_EQ(copy->getComponent<Holder>()->list[0].get(), nullptr);
}

TEST_F(Clone, ParticleCopyKeepsSettingsAndStartsAfresh) {
    Entity* fx = Entity::create("Fx");
    auto* ps = fx->addComponent<engine::ParticleSystem>();
    ps->setBurstCount(5);
    // With no steady emission the burst is the sole source, which makes the count of 5 exact after
    // several frames.
    ps->setEmissionRate(0);
    ps->setDuration(2);
    ps->setStartColor({1, 0.5f, 0, 1});
    ps->setSpriteName("Spark");
    ps->play();
    h.runFrames(3);
    ASSERT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 5);

    // Detached, so that the copy can be looked at before it wakes: the settings are there, the
    // live particles and the playing state are not.
    auto tree = engine::cloneTree(*fx);
    auto* copy = tree->getComponent<engine::ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->burstCount(), 5);
    EXPECT_FLOAT_EQ(copy->duration(), 2);
    EXPECT_EQ(copy->startColor(), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(copy->spriteName(), "Spark");
    // Playing on awake, it bursts when it wakes.
    engine::World::instance().activeScene()->addRoot(std::move(tree));
    // No frame is run after addRoot, so waking, playing and the burst must all happen within the
    // attachment.
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->particleCount(), 5);
    // Still 5: the copy's burst went into its own particles.
    EXPECT_EQ(ps->particleCount(), 5);
}
