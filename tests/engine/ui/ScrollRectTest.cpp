#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UINode.h"

using engine::Entity;
using engine::Node;
using engine::Vector2;
using namespace engine::ui;

namespace {

// A 400 x 400 view in the middle of the 1920 x 1080 screen (x 760..1160,
// y 340..740), its viewport masked, holding a column 1000 high of ten
// 100-high buttons "Item0".."Item9" from the view's top edge down: Item k
// spans y 640-100k .. 740-100k, so Item0..Item3 show and Item4 on are
// clipped away. The content scrolls from anchored y 0 (top) to 600 (bottom).
struct ScrollFixture {
    engine::testing::Harness h;
    std::vector<std::string> clicks;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    static constexpr const char* kItems = "UI/View/Viewport/Content/Item";

    ScrollFixture() {
        Entity* ui = Entity::create("UI");
        Node(ui).fullScreen();
        ui->addComponent<Canvas>();
        ui->addComponent<CanvasScaler>();
        Node view = Node(ui).child("View").rect({0.5f, 0.5f}, {400, 400});
        view.add<Image>();  // catches drags over empty parts of the view
        Node viewport = view.child("Viewport").fullScreen();
        viewport.add<RectMask2D>();
        Node list = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        for (int k = 0; k < 10; ++k) {
            std::string name = "Item" + std::to_string(k);
            Node item = list.child(name).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -100.f * k}, {0, 100});
            item.add<Image>();
            item.add<Button>()->onClick([this, name] { clicks.push_back(name); });
        }
        scroll = view.add<ScrollRect>();
        scroll->setViewport(RectTransform::of(viewport.entity()));
        content = RectTransform::of(list.entity());
        scroll->setContent(content);
        h.runFrame();
    }

    Vector2 pos() const { return content->anchoredPosition(); }

    // Presses at `from`, moves in `steps` equal moves (a frame each) to `to`.
    void drag(Vector2 from, Vector2 to, int steps) {
        h.pointerDown(from);
        for (int i = 1; i <= steps; ++i) h.pointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    }
};

struct AxisCase {
    const char* name;
    bool horizontal, vertical;
    Vector2 expected;
};

class ScrollRectAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ScrollRectAxes, DragMovesTheContentByThePointerDeltaOnTheEnabledAxes) {
    ScrollFixture f;
    f.scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    f.scroll->setHorizontal(GetParam().horizontal);
    f.scroll->setVertical(GetParam().vertical);
    std::vector<Vector2> changes;
    f.scroll->onValueChanged().subscribe([&](Vector2 v) { changes.push_back(v); });

    f.drag({960, 500}, {1000, 620}, 4);  // starts on Item2
    EXPECT_TRUE(f.scroll->isDragging());
    EXPECT_NEAR(f.pos().x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(f.pos().y, GetParam().expected.y, 1e-3f);
    if (GetParam().vertical) {
        ASSERT_FALSE(changes.empty());
        EXPECT_NEAR(changes.back().y, 1.f - 120.f / 600.f, 1e-4f);
    }
    f.h.pointerUp({1000, 620});
    EXPECT_FALSE(f.scroll->isDragging());
    EXPECT_TRUE(f.clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollRectAxes,
                         ::testing::Values(AxisCase{"VerticalOnly", false, true, {0, 120}},
                                           AxisCase{"HorizontalOnly", true, false, {40, 0}},
                                           AxisCase{"Both", true, true, {40, 120}}),
                         [](const ::testing::TestParamInfo<AxisCase>& i) { return std::string(i.param.name); });

TEST(ScrollRect, ClampedStopsAtBothEnds) {
    ScrollFixture f;
    f.scroll->setMovementType(ScrollRect::MovementType::Clamped);
    f.scroll->setInertia(false);

    // Pulling the top of the list down does nothing.
    f.drag({960, 600}, {960, 400}, 4);
    EXPECT_NEAR(f.pos().y, 0.f, 1e-3f);
    f.h.pointerUp({960, 400});
    f.h.runFrames(10);
    EXPECT_NEAR(f.pos().y, 0.f, 1e-3f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    // Pushing it up past its bottom stops with the last item at the view's bottom.
    f.drag({960, 400}, {960, 1300}, 6);
    EXPECT_NEAR(f.pos().y, 600.f, 1e-3f);
    f.h.pointerUp({960, 1300});
    f.h.runFrames(10);
    EXPECT_NEAR(f.pos().y, 600.f, 1e-3f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    // The horizontal axis has nothing hidden: the content never moved sideways.
    EXPECT_EQ(f.pos().x, 0.f);
}

TEST(ScrollRect, ElasticOvershootSpringsBackWithinItsTimeOnUnscaledTime) {
    ScrollFixture f;
    f.scroll->setElasticity(0.1f);
    engine::Time::setTimeScale(0.f);  // a paused game: the list still springs back

    f.drag({960, 600}, {960, 400}, 4);
    float held = f.pos().y;
    // Pulled past the top, by less than the pointer moved.
    EXPECT_LT(held, -10.f);
    EXPECT_GT(held, -200.f);

    f.h.pointerUp({960, 400});  // the first step back runs in this frame
    f.h.runFrames(2);
    float midway = f.pos().y;
    EXPECT_LT(midway, -0.5f);  // still on its way, not snapped
    EXPECT_GT(midway, held);

    // 0.1 s at 60 frames per second, plus one frame for rounding of the clock.
    f.h.runFrames(4);
    EXPECT_NEAR(f.pos().y, 0.f, 1e-3f);
    EXPECT_EQ(f.scroll->velocity(), Vector2{});
    f.h.runFrames(10);
    EXPECT_NEAR(f.pos().y, 0.f, 1e-3f);
    engine::Time::setTimeScale(1.f);
}

TEST(ScrollRect, InertiaCarriesTheContentOnAndDecaysToRest) {
    ScrollFixture f;
    f.drag({960, 400}, {960, 600}, 20);
    f.h.pointerUp({960, 600});
    float released = f.pos().y;
    EXPECT_NEAR(released, 200.f, 15.f);  // about where the pointer left it
    float speed = f.scroll->velocity().y;
    EXPECT_GT(speed, 100.f);

    bool decreasing = true;
    bool rested = f.h.runUntil(
        [&] {
            float v = f.scroll->velocity().y;
            if (v > speed) decreasing = false;
            speed = v;
            return v == 0.f;
        },
        600);
    ASSERT_TRUE(rested);
    EXPECT_TRUE(decreasing);
    float stopped = f.pos().y;
    EXPECT_GT(stopped, released + 50.f);
    EXPECT_LE(stopped, 600.f);
    f.h.runFrames(30);
    EXPECT_EQ(f.pos().y, stopped);

    // Without inertia the content stays where the pointer let it go.
    f.scroll->setInertia(false);
    f.drag({960, 600}, {960, 500}, 10);
    f.h.pointerUp({960, 500});
    float left = f.pos().y;
    f.h.runFrames(30);
    EXPECT_EQ(f.pos().y, left);
    EXPECT_EQ(f.scroll->velocity(), Vector2{});
}

TEST(ScrollRect, NormalizedPositionRoundTrips) {
    ScrollFixture f;
    std::vector<Vector2> changes;
    f.scroll->onValueChanged().subscribe([&](Vector2 v) { changes.push_back(v); });
    for (float v : {0.f, 0.25f, 0.5f, 0.8f, 1.f}) {
        SCOPED_TRACE(v);
        f.scroll->setVerticalNormalizedPosition(v);
        EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), v, 1e-4f);
        EXPECT_NEAR(f.pos().y, (1.f - v) * 600.f, 1e-2f);  // 1 is the top of the list
        changes.clear();
        f.h.runFrame();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_NEAR(changes[0].y, v, 1e-4f);
        f.h.runFrame();
        EXPECT_EQ(changes.size(), 1u);  // nothing moved: no event
    }
    // Out-of-range values stop at the ends.
    f.scroll->setNormalizedPosition({0.5f, -1.f});
    EXPECT_NEAR(f.pos().y, 600.f, 1e-2f);
    // Content as wide as the view has nothing to scroll sideways.
    EXPECT_EQ(f.pos().x, 0.f);
    EXPECT_EQ(f.scroll->horizontalNormalizedPosition(), 0.f);
}

TEST(ScrollRect, TapOnAnItemClicksADragOverItDoesNot) {
    ScrollFixture f;
    std::string item1 = std::string(ScrollFixture::kItems) + "1";
    ASSERT_TRUE(f.h.tap(item1));
    EXPECT_EQ(f.clicks, std::vector<std::string>{"Item1"});
    EXPECT_EQ(f.pos(), Vector2{});

    f.clicks.clear();
    f.scroll->setInertia(false);
    // Item1's centre is (960, 590): out and back onto it before the release.
    f.drag({960, 590}, {960, 650}, 3);
    EXPECT_NEAR(f.pos().y, 60.f, 1e-3f);
    f.h.pointerMove({960, 590});
    f.h.pointerUp({960, 590});
    EXPECT_TRUE(f.clicks.empty());
    EXPECT_NEAR(f.pos().y, 0.f, 1e-3f);
}

TEST(ScrollRect, ItemsOutsideTheViewportAreNotHit) {
    ScrollFixture f;
    std::string item4 = std::string(ScrollFixture::kItems) + "4";
    Entity* four = engine::World::instance().findByPath(item4);
    ASSERT_NE(four, nullptr);

    // Item4 lies just below the view (y 240..340): clipped, so nothing is there.
    EXPECT_EQ(Input::raycast({960, 290}), nullptr);
    ASSERT_TRUE(f.h.tap(item4));
    EXPECT_TRUE(f.clicks.empty());
    // Inside the view the items are hit as before.
    EXPECT_EQ(Input::raycast({960, 390}),
              engine::World::instance().findByPath(std::string(ScrollFixture::kItems) + "3"));

    // Scrolled into the middle of the view it is hit again.
    ASSERT_TRUE(f.scroll->scrollTo(four));
    EXPECT_NEAR(f.pos().y, 250.f, 1e-2f);  // its centre (y 290) onto the view's (540)
    ASSERT_TRUE(f.h.tap(item4));
    EXPECT_EQ(f.clicks, std::vector<std::string>{"Item4"});
    EXPECT_EQ(Input::raycast({960, 290}), nullptr);  // what is now below the view

    // The last item cannot be centred: the list stops at its bottom edge.
    ASSERT_TRUE(f.scroll->scrollTo(engine::World::instance().findByPath(std::string(ScrollFixture::kItems) + "9")));
    EXPECT_NEAR(f.pos().y, 600.f, 1e-2f);
    // Something outside the content is not scrolled to.
    EXPECT_FALSE(f.scroll->scrollTo(engine::World::instance().findByPath("UI/View")));
    EXPECT_NEAR(f.pos().y, 600.f, 1e-2f);
}

TEST(ScrollRect, ACopyScrollsItsOwnContent) {
    ScrollFixture f;
    engine::testing::LogCapture quiet;  // the buttons are not copied, and say so
    Entity* view = engine::World::instance().findByPath("UI/View");
    Entity* copy = engine::instantiate(*view, view->parent());
    ASSERT_NE(copy, nullptr);
    auto* sr = copy->getComponent<ScrollRect>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(sr->content(), nullptr);
    EXPECT_EQ(sr->content()->entity(), copy->find("Viewport/Content"));
    EXPECT_EQ(sr->viewport()->entity(), copy->find("Viewport"));
    sr->setVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(sr->content()->anchoredPosition().y, 600.f, 1e-2f);
    EXPECT_EQ(f.pos().y, 0.f);
}

}  // namespace
