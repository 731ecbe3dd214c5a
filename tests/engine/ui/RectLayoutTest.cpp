/*
 * Checks the numbers that UI layout produces: rectangles from anchors and pivots, canvas scaling,
 * layout groups and text lines. Anchor and scaler cases come from tables and are read straight
 * after the setters, with no frame run. Row and grid placement happens in the layout pass, so
 * those tests run a frame before they read positions. Expected values are mostly written as the
 * sum that leads to them, with a parent's edges at half its size from its centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

using engine::Entity;
using engine::Node;
using engine::Rect;
using engine::Vector2;
using namespace engine::ui;

namespace {

// The size is the parent's size times the anchor span, plus sizeDelta, and the rectangle starts at
// minus pivot times size. Stretched gives 400 - 20 = 380 wide, starting at -190. OffCentrePivot is
// 40 wide with pivot 0.25, so it starts at -10.
struct RectCase {
    const char* name;
    Vector2 parentSize;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;  // local, relative to the pivot
    // Half the parent is subtracted because its pivot is at its centre: BottomLeft sits at -200 +
    // 10 = -190 and -100 + 20 = -80.
    Vector2 localPosition;  // in the parent's space (parent pivot at its centre)
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, AnchorsAndPivotAgainstTheParent) {
    engine::testing::Harness h;
    const RectCase& c = GetParam();
    Entity* parent = Entity::create("Parent");
    auto* prt = RectTransform::of(parent);
    prt->setSizeDelta(c.parentSize);
    Entity* child = parent->createChild("Child");
    auto* rt = RectTransform::of(child);
    rt->set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_FLOAT_EQ(rt->localPosition().x, c.localPosition.x);
    EXPECT_FLOAT_EQ(rt->localPosition().y, c.localPosition.y);

    // Resizing the parent moves and stretches the child with its anchors.
    prt->setSizeDelta(c.parentSize * 2.f);
    // With the parent doubled, Stretched becomes 800 - 20 = 780 wide, while a child whose anchors
    // coincide keeps its width.
    Rect r2 = rt->rect();
    EXPECT_FLOAT_EQ(r2.width, c.sizeDelta.x + 2 * c.parentSize.x * (c.anchorMax.x - c.anchorMin.x));
    // The anchored position counts from the point between the anchors that the pivot picks out.
    // For TopRight that is 1, giving -400 + 800 - 5 = 395.
    float ax = c.anchorMin.x + (c.anchorMax.x - c.anchorMin.x) * c.pivot.x;
    EXPECT_FLOAT_EQ(rt->localPosition().x, -c.parentSize.x + 2 * c.parentSize.x * ax + c.anchoredPosition.x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{
            "Centred", {400, 200}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        RectCase{
            "Stretched", {400, 200}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        RectCase{"BottomLeft", {400, 200}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {0, 0, 50, 50}, {-190, -80}},
        RectCase{"TopRight", {400, 200}, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {195, 95}},
        RectCase{"BottomBar", {400, 200}, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 30}, {-200, 0, 400, 30}, {0, -100}},
        RectCase{"OffCentrePivot",
                 {400, 200},
                 {.5f, .5f},
                 {.5f, .5f},
                 {.25f, .75f},
                 {8, -4},
                 {40, 80},
                 {-10, -60, 40, 80},
                 {8, -4}}),
    [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

// A match of 0 takes the width ratio and 1 the height ratio, against 1920 x 1080. Values between
// blend them as powers: 3840 x 1080 has ratios 2 and 1, and at 0.5 gives the square root of 2, not
// 1.5.
struct ScalerCase {
    int width, height;
    float match;
    float scale;
};

class ScalerMatch : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerMatch, ScaleFactorAndCornerOnScreen) {
    engine::testing::Harness h;
    const ScalerCase& c = GetParam();
    engine::Screen::setSize(c.width, c.height);
    Entity* ui = Entity::create("UI");
    auto* canvas = ui->addComponent<Canvas>();
    ui->addComponent<CanvasScaler>()->setMatchWidthOrHeight(c.match);
    // No frame has run, so the factor must already be right when it is asked for.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    // A 100 x 100 box in the top-right corner ends on the screen's corner.
    auto* rt = RectTransform::of(Node(ui).child("Corner").rect({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}).entity());
    engine::Vector3 corners[4];
    rt->getWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, c.width, 1e-2);
    EXPECT_NEAR(corners[2].y, c.height, 1e-2);
    // Corner 0 is the bottom left and corner 2 the top right. At scale 1.25 the box covers 125
    // pixels, so on a 2400 wide screen its left edge is at 2275.
    EXPECT_NEAR(corners[0].x, c.width - 100 * c.scale, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalerMatch,
                         ::testing::Values(ScalerCase{1920, 1080, 0, 1}, ScalerCase{1280, 720, 0, 2.f / 3},
                                           ScalerCase{2400, 1080, 0, 1.25f}, ScalerCase{2400, 1080, 1, 1},
                                           ScalerCase{3840, 1080, 0.5f, 1.41421356f}));

TEST(RectTransformTest, ReparentingUnderACanvasKeepsTheAnchoredPlacement) {
    engine::testing::Harness h;
    Entity* ui = Entity::create("UI");
    ui->addComponent<Canvas>();
    // The window is placed while it is still detached, so its anchors have no canvas to refer to
    // until it is added.
    auto tree = std::make_unique<Entity>("Window");
    Node(tree.get()).rect({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100});
    // The canvas entity takes ownership and the unique pointer is left empty; from here on the
    // returned pointer is the one to use.
    Entity* w = ui->addChild(std::move(tree));
    auto* rt = w->transformAs<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, 10));
    engine::Vector3 c = rt->worldCenter();
    EXPECT_FLOAT_EQ(c.x, 1920 - 10 - 100);
    EXPECT_FLOAT_EQ(c.y, 10 + 50);
    // A local position written directly (a tween, a reset) moves the anchored position.
    rt->setLocalPosition({0, 0, 0});
    // Local zero is the canvas centre, and the bottom-right anchor lies at (960, -540) from there,
    // so the offset from the anchor is (-960, 540).
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-960, 540));
}

TEST(LayoutGroups, RowColumnAndGridPlaceActiveChildrenInTheLayoutPass) {
    engine::testing::Harness h;
    Entity* root = Entity::create("Root");
    RectTransform::of(root)->setSizeDelta({500, 300});
    auto* row = root->addComponent<HorizontalLayoutGroup>();
    row->setPadding({10, 10, 5, 5});
    row->setSpacing(20);
    for (const char* n : {"A", "Hidden", "B"}) Node(root).child(n).rect({.5f, .5f}, {100, 50});
    // An inactive child takes neither a slot nor spacing, so B follows A directly.
    root->find("Hidden")->setActive(false);
    h.runFrame();
    // Position plus the rectangle's left side gives the left edge in the parent's space, whatever
    // the child's pivot is.
    auto left = [&](const char* n) {
        auto* rt = root->find(n)->transformAs<RectTransform>();
        return rt->localPosition().x + rt->rect().xMin();
    };
    EXPECT_FLOAT_EQ(left("A"), -250 + 10);
    EXPECT_FLOAT_EQ(left("B"), -250 + 10 + 100 + 20);
    // Showing a child marks the group: it is placed in the next pass.
    root->find("Hidden")->setActive(true);
    h.runFrame();
    EXPECT_FLOAT_EQ(left("Hidden"), -250 + 130);
    // Padding 10, two children of 100 and two gaps of 20 put B 250 from the row's left edge.
    EXPECT_FLOAT_EQ(left("B"), -250 + 250);

    Entity* gridRoot = Entity::create("Grid");
    RectTransform::of(gridRoot)->setSizeDelta({330, 400});
    auto* grid = gridRoot->addComponent<GridLayoutGroup>();
    grid->setCellSize({100, 100});
    grid->setSpacing({10, 10});
    for (int i = 0; i < 5; ++i) Node(gridRoot).child("C" + std::to_string(i));
    h.runFrame();
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 available and a fourth would need 430,
    // so five children take two rows.
    EXPECT_EQ(grid->gridShape(5), std::make_pair(3, 2));
    auto* c4 = gridRoot->find("C4")->transformAs<RectTransform>();
    // The fifth child is in the second column of the second row, one cell and one gap (110) from
    // the left edge and from the top.
    EXPECT_FLOAT_EQ(c4->localPosition().x + c4->rect().xMin(), -165 + 110);
    EXPECT_FLOAT_EQ(c4->localPosition().y + c4->rect().yMax(), 200 - 110);
}

// A grid that shrinks its cells to fit its box: any number of children
// stays inside the box without overlapping, square cells keep their shape,
// cells never grow past their size, and the shape chosen is the one that
// gives the largest cells (six by two for twelve in a wide, low box).
TEST(LayoutGroups, AShrinkingGridKeepsAnyNumberOfChildrenInsideItsBox) {
    struct Case {
        int children;
        float cell;  // the size expected, or 0 where only the bounds are checked
        int cols, rows;
    };
    // The gap shrinks with the cell, staying 16 / 112 = 1/7 of it. Three cells need 368 of the 392
    // and keep their full size. Four would need 496, so the cell becomes 392 / (4 + 3/7), about
    // 88.5. Twelve in six columns get about 58.4, and their two rows take about 125 of the 128 in
    // height.
    const Case cases[] = {{1, 112, 1, 1}, {3, 112, 3, 1}, {4, 392 / (4 + 3 / 7.f), 4, 1},
                          {12, 392 / (6 + 5 / 7.f), 6, 2}, {13, 0, 0, 0}, {50, 0, 0, 0}, {200, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        // Each case gets its own harness, so the box of one case is gone before the next is built.
        engine::testing::Harness h;
        Entity* root = Entity::create("Box");
        RectTransform::of(root)->setSizeDelta({392, 128});
        auto* grid = root->addComponent<GridLayoutGroup>();
        grid->setCellSize({112, 112});
        grid->setSpacing({16, 16});
        // Space left over is moved by the alignment, and the bounds below must hold for that too.
        grid->setChildAlignment(TextAnchor::MiddleRight);
        grid->setShrinkToFit(true);
        for (int i = 0; i < c.children; ++i) Node(root).child("C" + std::to_string(i));
        h.runFrame();
        const Rect box = RectTransform::of(root)->rect();
        std::vector<Rect> placed;
        for (const auto& child : root->children()) {
            auto* rt = child->transformAs<RectTransform>();
            const Rect r{rt->localPosition().x + rt->rect().xMin(), rt->localPosition().y + rt->rect().yMin(),
                         rt->rect().width, rt->rect().height};
            EXPECT_FLOAT_EQ(r.width, r.height);
            EXPECT_LE(r.width, 112.f);
            EXPECT_GT(r.width, 0.f);
            if (c.cell > 0) {
                EXPECT_NEAR(r.width, c.cell, 1e-3f);
            }
            EXPECT_GE(r.xMin(), box.xMin() - 1e-3f);
            EXPECT_LE(r.xMax(), box.xMax() + 1e-3f);
            EXPECT_GE(r.yMin(), box.yMin() - 1e-3f);
            EXPECT_LE(r.yMax(), box.yMax() + 1e-3f);
            // Comparing with the rectangles placed so far covers each pair once. Two overlap only
            // if they cross on both axes, and the small tolerance lets edges touch.
            for (const Rect& o : placed)
                EXPECT_FALSE(r.xMin() < o.xMax() - 1e-3f && o.xMin() < r.xMax() - 1e-3f && r.yMin() < o.yMax() - 1e-3f &&
                             o.yMin() < r.yMax() - 1e-3f);
            placed.push_back(r);
        }
        // Zero columns marks a case whose shape is left open.
        if (c.cols > 0) {
            EXPECT_EQ(grid->gridShape(c.children), std::make_pair(c.cols, c.rows));
        }
    }
}

TEST(TextLayout, RichTextLineBreaksAndPreferredWidth) {
    engine::testing::Harness h;
    Entity* e = Entity::create("Label");
    auto* text = e->addComponent<Text>();
    text->setFontSize(20);
    text->setText("ab <color=#FF0000>cd</color>\n<size=40>e</size>");
    EXPECT_EQ(text->plainText(), "ab cd\ne");
    // A negative width turns wrapping off, so only the line break in the text splits it.
    auto lines = text->layout(text->text(), -1);
    ASSERT_EQ(lines.size(), 2u);
    // The colour change splits the line into "ab " and "cd".
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[1].text, "cd");
    EXPECT_EQ(lines[0].runs[1].color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(lines[1].runs[0].size, 40);
    // Estimated metrics: 0.55 em a letter, 0.3 em a space, lines 1.2 em.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 20 * (4 * 0.55f + 0.3f));
    // The height follows the tag's size of 40 and not the font size of 20.
    EXPECT_FLOAT_EQ(lines[1].height, 40 * 1.2f);
    // Unknown tags stay as text.
    EXPECT_EQ(Text::parseRichText("<b>x</b>", engine::Color::white(), 10)[0].text, "<b>x</b>");

    // Wrapping at the rectangle's width breaks at the last space that fits.
    RectTransform::of(e)->setSizeDelta({60, 100});
    // "aaaa" is 4 * 0.55 * 20 = 44 wide. The space and one more letter make 61, over the 60
    // available, so the line breaks at the space, which belongs to neither line.
    text->setText("aaaa bbbb");
    auto wrapped = text->lines();
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].runs[0].text, "aaaa");
    EXPECT_EQ(wrapped[1].runs[0].text, "bbbb");
}

}  // namespace
