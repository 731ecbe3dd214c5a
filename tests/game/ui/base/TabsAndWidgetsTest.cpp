// Tab bars through taps on their items, and the small widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/base/UITabs.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/TabBars.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/base/Style.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/LookShots.h"

namespace {

// String ids looked up in the loaded table. The window bar test also uses them as descriptions,
// paired so that an item's title and description differ: item 0 has title 0 and description 1,
// item 1 has title 2 and description 0.
constexpr int kTitles[] = {40003, 40106, 40124};  // Material, Items Acquired, Shop

// Plain pointers into the entity tree, so dropping a Bar destroys nothing. Index i of items and
// pages belongs together and equals the item's m_id, which lets the tests compare
// selectTabItemId() with a page index.
struct Bar {
    UIVerticalTab* tab = nullptr;
    std::vector<UIVerticalTabItem*> items;
    std::vector<engine::Entity*> pages;
};

// Wires a tab bar by hand, without TabBars, and leaves it initialized but with no tab chosen. The
// caller has to call setTab before it checks pages.
Bar buildBar() {
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    engine::Node root = canvas.child("Tabs").fullScreen();
    // The root stays off while components are added and their fields are set, so whatever runs on
    // activation finds the references already bound. It is switched on once the last item is
    // complete.
    root->setActive(false);
    Bar bar;
    bar.tab = root.add<UIVerticalTab>();
    bar.tab->m_objSelect = root.child("Select").rect({0, 0.5f}, {200, 120}).entity();
    bar.tab->m_textCategory = root.child("Title").rect({0.5f, 1}, {600, 80}).add<engine::ui::Text>();
    for (int i = 0; i < 3; ++i) {
        engine::Node page = root.child("Page" + std::to_string(i)).rect({0.6f, 0.5f}, {800, 600});
        page.add<engine::ui::CanvasGroup>();
        bar.pages.push_back(page.entity());
        // Items hang from the top edge at y = -200, -360 and -520. With a height of 120 that
        // leaves gaps of 40, so a tap in the middle of one item cannot land on its neighbour.
        engine::Node item =
            root.child("Item" + std::to_string(i)).rect({0, 1}, {0, 1}, {0, 1}, {40, -200.f - 160.f * i}, {200, 120});
        auto* image = item.add<engine::ui::Image>();
        auto* t = item.add<UIVerticalTabItem>();
        t->m_id = i;
        t->m_imgIcon = image;
        t->m_objTabContent = page.entity();
        t->m_catalogStringId = kTitles[i];
        // The handler holds a Ref and tests it on each click, because the button's callback can
        // outlive the item. A raw pointer captured here would dangle in that case.
        item.add<engine::ui::Button>()->onClick([r = engine::Ref<UIVerticalTabItem>(t)] {
            if (r) r->onClick();
        });
        bar.items.push_back(t);
    }
    root->setActive(true);
    // Runs after activation and before the first setTab; the tests of the built bars keep the same
    // order.
    bar.tab->initialize();
    return bar;
}

}  // namespace

// Follows one bar through its first selection, a switch by tap and a repeated tap. The checks
// right after the switching tap look at the running animation, those after 40 frames at the
// settled state.
TEST(VerticalTab, TheFirstSelectionClosesEveryOtherPageAndTapsSwitchPages) {
    engine::testing::Harness h;
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    Bar bar = buildBar();
    // All three pages are active as built, so this first selection has to close pages 1 and 2
    // although neither was ever the selected one.
    bar.tab->setTab(0);
    h.runFrames(40);
    EXPECT_TRUE(bar.pages[0]->activeSelf());
    EXPECT_FLOAT_EQ(bar.pages[0]->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(bar.pages[1]->activeSelf());
    EXPECT_FALSE(bar.pages[2]->activeSelf());
    EXPECT_EQ(bar.tab->textCategory()->text(), StringHelper::get(kTitles[0]));

    // The tap goes through the item's Button to its onClick and on to the bar. The selection and
    // the page's active flag change at once; only the fade and the movement need further frames.
    ASSERT_TRUE(h.tap("Canvas/Tabs/Item2"));
    EXPECT_EQ(bar.tab->selectTabItemId(), 2);
    EXPECT_TRUE(bar.pages[2]->activeSelf());
    // The page rises 25 units into place while it fades in.
    auto* rect = bar.pages[2]->transformAs<engine::ui::RectTransform>();
    // The page was built without an offset, so its resting y is 0 and a negative value means it is
    // still on its way up.
    EXPECT_LT(rect->anchoredPosition().y, 0.f);
    EXPECT_LT(bar.tab->objSelect()->transform()->localScale().x, 1.f);
    h.runFrames(40);
    EXPECT_NEAR(rect->anchoredPosition().y, 0.f, 1e-3f);
    EXPECT_FALSE(bar.pages[0]->activeSelf());
    EXPECT_FLOAT_EQ(bar.tab->objSelect()->transform()->localScale().x, 1.f);
    // World positions are compared because the anchors differ: the highlight is anchored at half
    // height and the items at the top, so their anchored y values would differ even when the two
    // line up.
    EXPECT_NEAR(bar.tab->objSelect()->transform()->position().y, bar.items[2]->transform()->position().y, 1e-3f);
    EXPECT_EQ(bar.tab->textCategory()->text(), "Shop");
    EXPECT_EQ(bar.items[0]->m_imgIcon->color().a, UITabLook::kDim.a);

    // The selected item again changes nothing.
    ASSERT_TRUE(h.tap("Canvas/Tabs/Item2"));
    // The extra frames give a wrongly restarted fade or close time to show: the page must still be
    // active at full alpha afterwards.
    h.runFrames(40);
    EXPECT_TRUE(bar.pages[2]->activeSelf());
    EXPECT_FLOAT_EQ(bar.pages[2]->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
}

// The built bars in a canvas, their pages holding a marker child each.
engine::Node tabCanvas() {
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    // Returns the centred 1400 x 800 area and not the canvas, so bars built into it are tapped
    // under the path prefix "Canvas/Area/".
    return canvas.child("Area").rect({0.5f, 0.5f}, {1400, 800});
}

// The same course as for the vertical bar, but the selection shows as an underline whose alpha
// goes between 0 and 1, together with the icon's alpha.
TEST(HorizontalTab, TapsLightTheIconShowTheUnderlineAndSwitchPages) {
    engine::testing::Harness h;
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    engine::Node area = tabCanvas();
    // The parent is switched off here because the bar does not exist yet: whatever TabBars creates
    // below it stays inactive until the area is turned on again.
    area->setActive(false);
    auto bar = TabBars::horizontal(area, {{0, "icon_item_gold", kTitles[0]},
                                          {1, "icon_item_wood", kTitles[1]},
                                          {2, "icon_item_fishstone", kTitles[2]}});
    area->setActive(true);
    bar.bar->initialize();
    bar.bar->setTab(0);
    h.runFrames(40);
    // Looks the child up by name on each call, so the value is the current one. The name
    // "SelectBar" has to match what TabBars builds, or find would not give the node that is
    // dereferenced here.
    auto underline = [&](int i) {
        return bar.items[static_cast<size_t>(i)]->find("SelectBar")->getComponent<engine::ui::CanvasGroup>()->alpha();
    };
    auto icon = [&](int i) {
        return bar.items[static_cast<size_t>(i)]->find("Icon")->getComponent<engine::ui::Image>()->color().a;
    };
    EXPECT_FLOAT_EQ(underline(0), 1.f);
    EXPECT_FLOAT_EQ(underline(1), 0.f);
    // Taken from page 0 once its rise is over, because the resting height of a built page is not
    // assumed to be 0. It serves as the reference for page 1, so both pages have to rest at the
    // same height.
    const float restY = bar.pages[0]->transformAs<engine::ui::RectTransform>()->anchoredPosition().y;
    EXPECT_EQ(bar.bar->textCategory()->text(), StringHelper::get(kTitles[0]));

    ASSERT_TRUE(h.tap("Canvas/Area/HorizontalTab/Item1"));
    EXPECT_TRUE(bar.pages[1]->activeSelf());
    EXPECT_LT(bar.pages[1]->transformAs<engine::ui::RectTransform>()->anchoredPosition().y, restY) << "rising";
    h.runFrames(40);
    EXPECT_EQ(bar.bar->selectTabItemId(), 1);
    EXPECT_FLOAT_EQ(underline(1), 1.f);
    EXPECT_FLOAT_EQ(underline(0), 0.f);
    EXPECT_FLOAT_EQ(icon(1), UITabLook::kLit.a);
    EXPECT_FLOAT_EQ(icon(0), UITabLook::kDim.a);
    EXPECT_FALSE(bar.pages[0]->activeSelf()) << "the old page is switched off once faded";
    EXPECT_NEAR(bar.pages[1]->transformAs<engine::ui::RectTransform>()->anchoredPosition().y, restY, 1e-3f);
    EXPECT_EQ(bar.bar->textCategory()->text(), StringHelper::get(kTitles[1]));
}

// Covers what this bar adds to the others: a description text that changes with the selection, a
// name that is lit or dimmed, and a badge switched on per item.
TEST(WindowTab, TapsLightTheNameWriteTheDescriptionAndPlaceTheBadgeBesideIt) {
    engine::testing::Harness h;
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    engine::Node area = tabCanvas();
    area->setActive(false);
    auto bar = TabBars::window(area, {{0, "", kTitles[0], kTitles[1]}, {1, "", kTitles[2], kTitles[0]}});
    area->setActive(true);
    bar.bar->initialize();
    bar.bar->setTab(0);
    h.runFrames(40);
    auto* second = bar.bar->getTabItem<UIWindowTabItem>(1);
    // Has to stop the test on failure, since the pointer is dereferenced from here on.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(bar.bar->textTabDesc()->text(), StringHelper::get(kTitles[1]));
    EXPECT_FLOAT_EQ(second->m_textTabName->color().a, UITabLook::kDim.a);

    ASSERT_TRUE(h.tap("Canvas/Area/WindowTab/Item1"));
    h.runFrames(40);
    EXPECT_EQ(bar.bar->selectTabItemId(), 1);
    EXPECT_EQ(bar.bar->textTabDesc()->text(), StringHelper::get(kTitles[0]));
    EXPECT_FLOAT_EQ(second->m_textTabName->color().a, UITabLook::kLit.a);
    EXPECT_TRUE(bar.pages[1]->activeSelf());
    EXPECT_FALSE(bar.pages[0]->activeSelf());

    // The badge shows on demand, just left of the name, on each layout pass.
    second->setActiveMarker(true);
    // Showing the badge does not place it; the position is written in the layout pass, so a frame
    // has to run before it is read. Hiding it below is checked without a frame.
    h.runFrame();
    EXPECT_TRUE(second->m_uiMarker->entity()->activeSelf());
    const float width = second->entity()->transformAs<engine::ui::RectTransform>()->rect().width;
    // The badge's x counts from the item's centre: half the width to the left edge and 20 more. An
    // item 240 wide would give -140. The width is read from the item, so the check holds for
    // whatever size the bar gives it.
    EXPECT_NEAR(second->m_uiMarker->anchoredPosition().x, -0.5f * width - 20.f, 1e-3f);
    EXPECT_NEAR(second->m_uiMarker->anchoredPosition().y, -5.f, 1e-3f);
    second->setActiveMarker(false);
    EXPECT_FALSE(second->m_uiMarker->entity()->activeSelf());
}

// The built side tabs behave as the hand-built bar above, with the art of the game.
TEST(VerticalTab, TheBuiltBarSwitchesPagesByTapsWithItsHighlight) {
    engine::testing::Harness h;
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    // Has to exist before the bar is built, so that messages logged while items are created,
    // activated and initialized are captured too.
    engine::testing::LogCapture log;
    engine::Node area = tabCanvas();
    area->setActive(false);
    auto bar = TabBars::vertical(area, {{0, "icon_item_gold", kTitles[0]}, {1, "icon_item_wood", kTitles[1]}});
    area->setActive(true);
    bar.bar->initialize();
    bar.bar->setTab(0);
    h.runFrames(40);
    ASSERT_TRUE(h.tap("Canvas/Area/VerticalTab/Item1"));
    h.runFrames(40);
    EXPECT_EQ(bar.bar->selectTabItemId(), 1);
    EXPECT_TRUE(bar.pages[1]->activeSelf());
    EXPECT_FALSE(bar.pages[0]->activeSelf());
    EXPECT_NEAR(bar.bar->objSelect()->transform()->position().y, bar.items[1]->transform()->position().y, 1e-3f);
    EXPECT_FALSE(log.contains("is null")) << "every reference of the items is bound";
}

// The three bars in panels, drawn off-screen with the art table (WM_UI_SHOTS=folder writes the frame).
TEST(TabBarLook, TheThreeBarsDrawWithTheGamesArt) {
    engine::testing::Harness h;
    engine::sdl::SdlFontMetrics::install();
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    engine::testing::LogCapture log;
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    auto panel = [&](const char* name, float x, float y) {
        // Panels are placed by their lower left corner. The columns span x 40 to 940 and 980 to
        // 1880, the rows y 20 to 520 and 540 to 1040, so the three fit a 1920 x 1080 screen
        // without overlap.
        engine::Node p = canvas.child(name).rect({0, 0}, {0, 0}, {0, 0}, {x, y}, {900, 500});
        WindowFrame::image(p, Style::kPanelSprite, Style::kPanel, true);
        return p;
    };
    std::vector<TabBars::Item> icons = {
        {0, "icon_item_gold", kTitles[0]}, {1, "icon_item_wood", kTitles[1]}, {2, "icon_item_fishstone", kTitles[2]}};
    auto v = TabBars::vertical(panel("Side", 40, 540), icons);
    auto hz = TabBars::horizontal(panel("Top", 980, 540), icons);
    auto w = TabBars::window(panel("Named", 40, 20), {{0, "", kTitles[0], kTitles[1]}, {1, "", kTitles[2], kTitles[0]}});
    // The common base type lets one loop drive all three kinds. Tab 1 is selected in each, so the
    // badge set afterwards on window item 0 sits on an unselected item.
    for (auto* bar : std::initializer_list<TLib::UITab*>{v.bar, hz.bar, w.bar}) {
        bar->initialize();
        bar->setTab(1);
    }
    w.bar->getTabItem<UIWindowTabItem>(0)->setActiveMarker(true);
    h.runFrames(40);
    engine::sdl::OffscreenTarget target;
    ASSERT_TRUE(target.ok());
    // The log is read only after this call, so messages that come up while drawing count as well.
    target.render();
    EXPECT_FALSE(log.contains("placeholder"));
    EXPECT_FALSE(log.contains("is null"));
    // The side tabs' highlight sits behind the selected icon in the sea blue.
    auto* lo = v.items[1]->transformAs<engine::ui::RectTransform>();
    engine::Vector3 c[4];
    lo->getWorldCorners(c);
    const engine::Vector2 corner = engine::ui::Input::worldToScreen(lo->entity(), c[0]);
    const engine::Vector2 top = engine::ui::Input::worldToScreen(lo->entity(), c[2]);
    // Corners 0 and 2 are diagonally opposite, so the mean of their y values is the middle row of
    // the item.
    const int midY = static_cast<int>((corner.y + top.y) / 2);
    // Screen y grows upwards while pixel rows count from the top, hence the flip: with a height of
    // 1080, y = 700 is row 379. Going 16 pixels in from the left edge reads the highlight beside
    // the icon.
    const engine::Color behind = target.pixel(static_cast<int>(corner.x) + 16, target.height() - 1 - midY);
    // The margin asks for a clear blue: in white or any grey, blue and red are equal and the check
    // fails.
    EXPECT_GT(behind.b, behind.r + 0.2f);
    gametest::writeShot(target, "tab_bars");
}

TEST(SmallWidgets, TopWidgetFlagsGradeIconsAndTheCanvasFitter) {
    engine::testing::Harness h;
    engine::Node root(engine::Entity::create("Top"));
    root->setActive(false);
    auto* top = root.add<UITopWidget>();
    top->m_objGold = root.child("Gold").entity();
    top->m_objMaterial = root.child("Material").entity();
    top->m_objIngredient = root.child("Ingredient").entity();
    root->setActive(true);
    // One row is a series of setUI calls, each with its own flag list, followed by a single
    // refresh and the visibility expected then.
    struct Row {
        std::vector<std::vector<eUITopWidget>> calls;
        bool gold, material, ingredient;
    };
    // The rows share one widget, so each starts from the state the row before left. Ingredient
    // after Gold and Material shows Ingredient alone: a call replaces the earlier flags. The empty
    // list after it changes nothing, so Ingredient stays visible.
    for (const Row& r :
         {Row{{{eUITopWidget::All}, {eUITopWidget::Reset}}, false, false, false},
          Row{{{eUITopWidget::Reset}, {eUITopWidget::Gold, eUITopWidget::Material}}, true, true, false},
          Row{{{eUITopWidget::Ingredient}, {}}, false, false, true}, Row{{{eUITopWidget::All}}, true, true, true}}) {
        for (const auto& c : r.calls) top->setUI(c);
        top->refresh();
        EXPECT_EQ(top->m_objGold->activeSelf(), r.gold);
        EXPECT_EQ(top->m_objMaterial->activeSelf(), r.material);
        EXPECT_EQ(top->m_objIngredient->activeSelf(), r.ingredient);
    }

    engine::Node g(engine::Entity::create("Grade"));
    g->setActive(false);
    auto* grade = g.add<UIGrade>();
    for (int i = 0; i < 3; ++i)
        grade->m_icons.emplace_back(g.child("Star" + std::to_string(i)).add<engine::ui::Image>());
    g->setActive(true);
    // Counts visible stars by adding the active flags as 0 or 1. It does not tell which stars are
    // visible.
    auto shown = [&] {
        int n = 0;
        for (auto& icon : grade->m_icons) n += icon->entity()->activeSelf();
        return n;
    };
    // No grade has been set yet: activation alone must hide the stars, which were created active.
    EXPECT_EQ(shown(), 0);
    // Grades above the number of icons are capped, so 7 shows 3. The order goes up, down to 0 and
    // up again, so stars are both hidden and shown anew.
    for (auto [in, out] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{7, 3}, std::pair{3, 3}}) {
        grade->setGrade(in);
        EXPECT_EQ(shown(), out) << in;
    }

    using M = CanvasMatchWidthOrHeight;
    // 0 scales by width, 1 by height. In portrait, 1080 / 1920 = 0.5625 gives 0 and the wider 1200
    // / 1600 = 0.75 gives 1. Landscape is the mirror image: the long screen follows its height and
    // the squarer one its width.
    EXPECT_EQ(M::matchFor(M::eMode::Portrait, 1080, 1920), 0.f);
    EXPECT_EQ(M::matchFor(M::eMode::Landscape, 1920, 1080), 1.f);
    EXPECT_EQ(M::matchFor(M::eMode::Landscape, 1600, 1200), 0.f);  // 0.75: fits the width
    EXPECT_EQ(M::matchFor(M::eMode::Portrait, 1200, 1600), 1.f);
    // Set before the fitter is activated, because the match value is checked right after
    // activation with no frame in between.
    engine::Screen::setSize(1920, 1080);
    engine::Node c(engine::Entity::create("Fit"));
    c->setActive(false);
    auto* scaler = c.add<engine::ui::CanvasScaler>();
    c.add<M>()->mode = M::eMode::Landscape;
    c->setActive(true);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.f);
    // The screen size is static state that outlives this test, so it is put back for the tests
    // that follow.
    engine::Screen::reset();
}

TEST(SmallWidgets, SideAttacherFollowsTheTextWidthOnly) {
    engine::testing::Harness h;
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    engine::Node textNode = canvas.child("Text").rect({0.5f, 0.5f}, {800, 80});
    textNode->setActive(false);
    auto* text = textNode.add<engine::ui::Text>();
    // Without wrapping, the preferred width is that of the whole line and does not depend on the
    // 800 wide box.
    text->setWrap(false);
    text->setText("Golden Snapper");
    // The y of 7 is a marker: the attacher may write x only, so it has to survive the placement.
    auto* left = canvas.child("Left")
                     .rect({0.5f, 0.5f}, {40, 40})
                     .anchoredPosition({0, 7})
                     ->transformAs<engine::ui::RectTransform>();
    auto* attacher = textNode.add<UITextSideAttacher>();
    attacher->m_left = left;
    attacher->m_spacing = 16;
    textNode->setActive(true);
    const float w = text->preferredWidth();
    // Half the text's width plus the spacing, to the left of the centre: a text 300 wide gives
    // -(150 + 16) = -166. The placement happens on activation, before any frame runs.
    EXPECT_NEAR(left->anchoredPosition().x, -(w / 2 + 16), 1e-3f);
    EXPECT_FLOAT_EQ(left->anchoredPosition().y, 7.f);
    // A position the attacher would not choose itself, so a rewrite in the next frame would show.
    left->setAnchoredPosition({123, 7});
    h.runFrame();
    EXPECT_FLOAT_EQ(left->anchoredPosition().x, 123.f);  // same width: nothing moves
    text->setText("Sea Bream");
    h.runFrame();
    EXPECT_NEAR(left->anchoredPosition().x, -(text->preferredWidth() / 2 + 16), 1e-3f);
}
