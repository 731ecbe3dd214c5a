// The canvas fitters of the game: safe-area anchors, sorting over the root
// canvas, the scaler's match by screen shape, and skeletons fitted to slots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"
#include "engine/world/Skeleton.h"
#include "game/flow/helper/AutoReferenceResolutionMatch.h"
#include "game/flow/helper/CanvasPropertyOverrider.h"
#include "game/flow/helper/SafeAreaApplyer.h"
#include "game/flow/helper/SkeletonHelper.h"

using engine::Vector2;

namespace {

// A harness plus the screen. Size and safe area are static, so they are reset at the end or they
// would reach into the next case.
struct Screenful {
    engine::testing::Harness h;
    ~Screenful() { engine::Screen::reset(); }
    // Makes an entity with the given anchors, a centred pivot and zero for the rest, so the
    // anchors alone decide where it lies.
    engine::ui::RectTransform* rect(const std::string& name, Vector2 min, Vector2 max) {
        engine::Node n = engine::Node(engine::Entity::create(name)).rect(min, max, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return n->transformAs<engine::ui::RectTransform>();
    }
};

TEST(ScreenFitting, SafeAreaAnchorsOnTheAxesAskedFor) {
    struct Case {
        const char* name;
        bool width, height;
        Vector2 min, max;
    };
    // A 1920 x 1080 screen with a notch strip of 120 px left, 60 px right and 40 px at the bottom.
    const std::vector<Case> cases = {
        {"both", true, true, {120.f / 1920, 40.f / 1080}, {1860.f / 1920, 1.f}},
        {"width only", true, false, {120.f / 1920, 0.1f}, {1860.f / 1920, 0.9f}},
        {"height only", false, true, {0.2f, 40.f / 1080}, {0.8f, 1.f}},
    };
    // An axis that is not asked for must keep the anchors it started with: 0.1 and 0.9 for the
    // height, 0.2 and 0.8 for the width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screenful s;
        // Given as x, y, width, height: 120 + 1740 = 1860 leaves 60 px on the right, and 40 + 1040
        // = 1080 reaches the top edge, so the upper anchor is 1.
        engine::Screen::setSafeArea({120, 40, 1740, 1040});
        auto* rect = s.rect("Safe", {0.2f, 0.1f}, {0.8f, 0.9f});
        auto* applyer = rect->entity()->addComponent<SafeAreaApplyer>();
        // Both flags are set before the frame that is run below, and the anchors are read after
        // it.
        applyer->m_isWidth = c.width;
        applyer->m_isHeight = c.height;
        s.h.runFrame();
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-5);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5);
    }
}

TEST(ScreenFitting, AMinimisedWindowKeepsTheAnchorsFinite) {
    Screenful s;
    auto* rect = s.rect("Safe", {0, 0}, {1, 1});
    rect->entity()->addComponent<SafeAreaApplyer>();
    // A size of zero makes anchor = pixels / size a division by zero, which would give infinity or
    // NaN and spoil the layout below it.
    engine::Screen::setSize(0, 0);
    s.h.runFrame();
    EXPECT_TRUE(std::isfinite(rect->anchorMin().x) && std::isfinite(rect->anchorMax().y));
}

// The sorting order is the root's plus the canvas's own addition: 10 + 3 = 13, and later -2 + 3 =
// 1. The same call also fits the anchors while isSafeCanvas is set.
TEST(ScreenFitting, AnOverriddenCanvasSortsAboveTheRootAndSitsInTheSafeArea) {
    Screenful s;
    engine::Screen::setSafeArea({0, 0, 1800, 1080});
    auto* rect = s.rect("Popup", {0, 0}, {1, 1});
    auto* canvas = rect->entity()->addComponent<engine::ui::Canvas>();
    auto* over = rect->entity()->addComponent<CanvasPropertyOverrider>();
    over->additionalSortingOrder = 3;
    over->UpdateCanvasProperty(10);
    EXPECT_EQ(canvas->sortingOrder(), 13);
    EXPECT_NEAR(rect->anchorMax().x, 1800.f / 1920, 1e-5);
    // With the flag off only the sorting is updated. The safe area is narrowed to half the screen,
    // so anchors that still followed it would read 0.5.
    over->isSafeCanvas = false;
    engine::Screen::setSafeArea({0, 0, 960, 1080});
    over->UpdateCanvasProperty(-2);
    EXPECT_EQ(canvas->sortingOrder(), 1);
    EXPECT_NEAR(rect->anchorMax().x, 1800.f / 1920, 1e-5);  // left as it was
}

TEST(ScreenFitting, TallScreensMatchTheWidthOthersTheHeight) {
    struct Case {
        int w, h;
        float match;
    };
    // Height over width decides: 2160 / 1080 = 2 and 1001 / 500 = 2.002 match the width (0), while
    // 1920 / 1080 = 1.78 and a landscape screen match the height (1).
    for (const Case& c : std::vector<Case>{{1080, 2160, 0.f}, {1080, 1920, 1.f}, {1920, 1080, 1.f}, {500, 1001, 0.f}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Screenful s;
        engine::Screen::setSize(c.w, c.h);
        engine::Entity* e = engine::Entity::create("Canvas");
        e->setActive(false);  // the scaler is there before the matcher wakes, as on a template
        auto* scaler = e->addComponent<engine::ui::CanvasScaler>();
        // Neither of the expected results, so a scaler that was never touched fails the check.
        scaler->setMatchWidthOrHeight(0.5f);
        e->addComponent<AutoReferenceResolutionMatch>();
        e->setActive(true);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
    }
}

// The factor is the slot's height in units over the skeleton's height, capped at 1.
TEST(ScreenFitting, ASkeletonFitsItsSlotsHeightAndIsNeverEnlarged) {
    Screenful s;
    auto* canvas = engine::Entity::create("Canvas")->addComponent<engine::ui::Canvas>();
    auto* skeleton = engine::Entity::create("Fish")->addComponent<engine::Skeleton>();
    // The body spans -1 to 1 around the root. The tail sits 1 higher, so the fin spans 0 to 2 and
    // together they are 3 units high.
    skeleton->setSkeletonData(engine::SkeletonData::parse(R"({
        "bones": [{"name": "root"}, {"name": "tail", "parent": "root", "y": 1}],
        "slots": [{"name": "body", "bone": "root", "size": [3, 2]}, {"name": "fin", "bone": "tail", "size": [1, 2]}]
    })"));
    ASSERT_NE(skeleton->skeletonData(), nullptr);
    ASSERT_NEAR(skeleton->bounds().height, 3.f, 1e-5);  // -1 .. 2
    struct Case {
        float slotHeight, ppu, expected;
    };
    // With a height of 3: 150 / 100 = 1.5 gives 0.5; 600 / 100 = 6 would give 2 and is capped at
    // 1; 150 / 50 = 3 gives exactly 1; a slot without height gives 0.
    for (const Case& c : std::vector<Case>{{150, 100, 0.5f}, {600, 100, 1.f}, {150, 50, 1.f}, {0, 100, 0.f}}) {
        SCOPED_TRACE(c.slotHeight);
        canvas->setReferencePixelsPerUnit(c.ppu);
        auto* slot = s.rect("Slot", {0.5f, 0.5f}, {0.5f, 0.5f});
        // The width has no say. At 100 pixels per unit it is 2 units against a skeleton 3 wide,
        // yet the second case still gives 1.
        slot->setSizeDelta({200, c.slotHeight});
        EXPECT_NEAR(SkeletonHelper::getAspectRatioByRectTransform(skeleton, slot, canvas), c.expected, 1e-5);
    }

    // Nothing to measure gives 0, not a division by zero.
    auto* slot = s.rect("Slot", {0.5f, 0.5f}, {0.5f, 0.5f});
    slot->setSizeDelta({200, 100});
    auto* flat = engine::Entity::create("Flat")->addComponent<engine::Skeleton>();
    // Bones without slots: data is present, but nothing has a height.
    flat->setSkeletonData(engine::SkeletonData::parse(R"({"bones": [{"name": "root"}, {"name": "b", "x": 4}]})"));
    EXPECT_EQ(SkeletonHelper::getAspectRatioByRectTransform(flat, slot, canvas), 0.f);
    // This one never receives skeleton data at all.
    auto* empty = engine::Entity::create("Empty")->addComponent<engine::Skeleton>();
    EXPECT_EQ(SkeletonHelper::getAspectRatioByRectTransform(empty, slot, canvas), 0.f);
    // Changes the canvas shared by the checks above, so it comes after those that need the 100
    // pixels per unit set last.
    canvas->setReferencePixelsPerUnit(0);
    EXPECT_EQ(SkeletonHelper::getAspectRatioByRectTransform(skeleton, slot, canvas), 0.f);
    EXPECT_EQ(SkeletonHelper::getAspectRatioByRectTransform(nullptr, slot, canvas), 0.f);
}

}  // namespace
