// Tab bars through taps on their items, and the small widgets.
#include <gtest/gtest.h>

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

namespace {

constexpr int kTitles[] = {40003, 40106, 40124};  // Material, Items Acquired, Shop

struct Bar {
    UIVerticalTab* tab = nullptr;
    std::vector<UIVerticalTabItem*> items;
    std::vector<engine::Entity*> pages;
};

Bar buildBar() {
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    engine::Node root = canvas.child("Tabs").fullScreen();
    root->setActive(false);
    Bar bar;
    bar.tab = root.add<UIVerticalTab>();
    bar.tab->m_objSelect = root.child("Select").rect({0, 0.5f}, {200, 120}).entity();
    bar.tab->m_textCategory = root.child("Title").rect({0.5f, 1}, {600, 80}).add<engine::ui::Text>();
    for (int i = 0; i < 3; ++i) {
        engine::Node page = root.child("Page" + std::to_string(i)).rect({0.6f, 0.5f}, {800, 600});
        page.add<engine::ui::CanvasGroup>();
        bar.pages.push_back(page.entity());
        engine::Node item =
            root.child("Item" + std::to_string(i)).rect({0, 1}, {0, 1}, {0, 1}, {40, -200.f - 160.f * i}, {200, 120});
        auto* image = item.add<engine::ui::Image>();
        auto* t = item.add<UIVerticalTabItem>();
        t->m_id = i;
        t->m_imgIcon = image;
        t->m_objTabContent = page.entity();
        t->m_catalogStringId = kTitles[i];
        item.add<engine::ui::Button>()->onClick([r = engine::Ref<UIVerticalTabItem>(t)] {
            if (r) r->onClick();
        });
        bar.items.push_back(t);
    }
    root->setActive(true);
    bar.tab->initialize();
    return bar;
}

}  // namespace

TEST(VerticalTab, TheFirstSelectionClosesEveryOtherPageAndTapsSwitchPages) {
    engine::testing::Harness h;
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    Bar bar = buildBar();
    bar.tab->setTab(0);
    h.runFrames(40);
    EXPECT_TRUE(bar.pages[0]->activeSelf());
    EXPECT_FLOAT_EQ(bar.pages[0]->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(bar.pages[1]->activeSelf());
    EXPECT_FALSE(bar.pages[2]->activeSelf());
    EXPECT_EQ(bar.tab->textCategory()->text(), StringHelper::get(kTitles[0]));

    ASSERT_TRUE(h.tap("Canvas/Tabs/Item2"));
    EXPECT_EQ(bar.tab->selectTabItemId(), 2);
    EXPECT_TRUE(bar.pages[2]->activeSelf());
    // The page rises 25 units into place while it fades in.
    auto* rect = bar.pages[2]->transformAs<engine::ui::RectTransform>();
    EXPECT_LT(rect->anchoredPosition().y, 0.f);
    EXPECT_LT(bar.tab->objSelect()->transform()->localScale().x, 1.f);
    h.runFrames(40);
    EXPECT_NEAR(rect->anchoredPosition().y, 0.f, 1e-3f);
    EXPECT_FALSE(bar.pages[0]->activeSelf());
    EXPECT_FLOAT_EQ(bar.tab->objSelect()->transform()->localScale().x, 1.f);
    EXPECT_NEAR(bar.tab->objSelect()->transform()->position().y, bar.items[2]->transform()->position().y, 1e-3f);
    EXPECT_EQ(bar.tab->textCategory()->text(), "Shop");
    EXPECT_EQ(bar.items[0]->m_imgIcon->color().a, UITabLook::kDim.a);

    // The selected item again changes nothing.
    ASSERT_TRUE(h.tap("Canvas/Tabs/Item2"));
    h.runFrames(40);
    EXPECT_TRUE(bar.pages[2]->activeSelf());
    EXPECT_FLOAT_EQ(bar.pages[2]->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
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
    struct Row {
        std::vector<std::vector<eUITopWidget>> calls;
        bool gold, material, ingredient;
    };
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
    auto shown = [&] {
        int n = 0;
        for (auto& icon : grade->m_icons) n += icon->entity()->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    for (auto [in, out] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{7, 3}, std::pair{3, 3}}) {
        grade->setGrade(in);
        EXPECT_EQ(shown(), out) << in;
    }

    using M = CanvasMatchWidthOrHeight;
    EXPECT_EQ(M::matchFor(M::eMode::Portrait, 1080, 1920), 0.f);
    EXPECT_EQ(M::matchFor(M::eMode::Landscape, 1920, 1080), 1.f);
    EXPECT_EQ(M::matchFor(M::eMode::Landscape, 1600, 1200), 0.f);  // 0.75: fits the width
    EXPECT_EQ(M::matchFor(M::eMode::Portrait, 1200, 1600), 1.f);
    engine::Screen::setSize(1920, 1080);
    engine::Node c(engine::Entity::create("Fit"));
    c->setActive(false);
    auto* scaler = c.add<engine::ui::CanvasScaler>();
    c.add<M>()->mode = M::eMode::Landscape;
    c->setActive(true);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.f);
    engine::Screen::reset();
}

TEST(SmallWidgets, SideAttacherFollowsTheTextWidthOnly) {
    engine::testing::Harness h;
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    engine::Node textNode = canvas.child("Text").rect({0.5f, 0.5f}, {800, 80});
    textNode->setActive(false);
    auto* text = textNode.add<engine::ui::Text>();
    text->setWrap(false);
    text->setText("Golden Snapper");
    auto* left = canvas.child("Left")
                     .rect({0.5f, 0.5f}, {40, 40})
                     .anchoredPosition({0, 7})
                     ->transformAs<engine::ui::RectTransform>();
    auto* attacher = textNode.add<UITextSideAttacher>();
    attacher->m_left = left;
    attacher->m_spacing = 16;
    textNode->setActive(true);
    const float w = text->preferredWidth();
    EXPECT_NEAR(left->anchoredPosition().x, -(w / 2 + 16), 1e-3f);
    EXPECT_FLOAT_EQ(left->anchoredPosition().y, 7.f);
    left->setAnchoredPosition({123, 7});
    h.runFrame();
    EXPECT_FLOAT_EQ(left->anchoredPosition().x, 123.f);  // same width: nothing moves
    text->setText("Sea Bream");
    h.runFrame();
    EXPECT_NEAR(left->anchoredPosition().x, -(text->preferredWidth() / 2 + 16), 1e-3f);
}
