/*
 * Checks tab bars, radio groups, toggles, greyed buttons and pages by tapping nodes through the
 * harness and reading back their state. The tab and radio trees come from templates registered
 * here and are instantiated under the entity made by canvas(), while the other tests build their
 * nodes by hand. Tap paths start with "C", the name of that canvas entity. Tab items write their
 * calls to one global log, so a test clears it after initialize and before the part it compares.
 * Widgets need their initialize call, or for the greyed button its activation, before they are
 * used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "framework/ui/UIInteractableButton.h"
#include "framework/ui/UIPage.h"
#include "framework/ui/UIRadioButton.h"
#include "framework/ui/UITab.h"
#include "framework/ui/UIToggle.h"

using engine::Node;

namespace {

// Shared by the tab tests in this process, so entries left by one test would show up in the next
// unless cleared.
std::vector<std::string> g_tabLog;

// Records the calls in the order they arrive, since the tests compare the order of unselect and
// select as well as the ids.
class LoggingTabItem : public TLib::UITabItem {
public:
    void select() override { g_tabLog.push_back("select " + std::to_string(id())); }
    void unselect() override { g_tabLog.push_back("unselect " + std::to_string(id())); }
};

class TestPage : public TLib::UIPage<> {};

// The full-screen parent for the widgets under test. Its name is the first part of each tap path,
// so renaming it breaks the taps.
Node canvas() {
    engine::Entity* c = engine::Entity::create("C");
    Node(c).fullScreen();
    c->addComponent<engine::ui::Canvas>();
    c->addComponent<engine::ui::CanvasScaler>();
    return Node(c);
}

// Three tab items across the bar, each a button bound to its onClick.
WM_TEMPLATE("UI/Test/TabBar", [](engine::TemplateBuilder& b) {
    Node root = b.root("TabBar").fullScreen();
    root.add<TLib::UITab>();
    for (int i = 0; i < 3; ++i) {
        // The three items sit at 0.25, 0.5 and 0.75 of the width, apart from each other, so a tap
        // on one does not land on its neighbour.
        Node n = root.child("Tab" + std::to_string(i)).rect({0.25f + 0.25f * i, 0.5f}, {200, 200});
        auto* item = n.add<LoggingTabItem>();
        // Ids 10, 11 and 12 differ from the positions 0 to 2, so mixing up an id with an index
        // would make the tests fail.
        item->m_id = 10 + i;
        n.add<engine::ui::Image>();
        // The callback holds a reference that is checked, so a click after the item is destroyed
        // does nothing.
        n.add<engine::ui::Button>()->onClick([r = engine::Ref<LoggingTabItem>(item)] {
            if (r) r->onClick();
        });
    }
});

// Ids out of numeric order along the bar.
WM_TEMPLATE("UI/Test/TabBarMixedIds", [](engine::TemplateBuilder& b) {
    Node root = b.root("TabBarMixedIds").fullScreen();
    root.add<TLib::UITab>();
    // Sorting by id would give 10, 20, 30, so the expected 30, 10, 20 can only come from walking
    // the hierarchy.
    const int ids[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) {
        Node n = root.child("Tab" + std::to_string(i)).rect({0.25f + 0.25f * i, 0.5f}, {200, 200});
        auto* item = n.add<LoggingTabItem>();
        item->m_id = ids[i];
        n.add<engine::ui::Image>();
        n.add<engine::ui::Button>()->onClick([r = engine::Ref<LoggingTabItem>(item)] {
            if (r) r->onClick();
        });
    }
});

WM_TEMPLATE("UI/Test/Radio", [](engine::TemplateBuilder& b) {
    Node root = b.root("Radio").fullScreen();
    auto* group = root.add<TLib::UIRadioButtonGroup>();
    // Sprite name, image colour and label colour, in that order: the on look is sprite "on", a red
    // image and a yellow label.
    group->m_on = {"on", engine::Color{1, 0, 0, 1}, engine::Color{1, 1, 0, 1}};
    group->m_off = {"off", engine::Color{0, 0, 1, 1}, engine::Color{0, 1, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        Node n = root.child("R" + std::to_string(i)).rect({0.25f + 0.25f * i, 0.5f}, {200, 200});
        n.add<engine::ui::Image>();
        auto* rb = n.add<TLib::UIRadioButton>();
        // The label lies in the middle of the button, where the tap lands, and must not take the
        // tap from it.
        n.child("Label").rect({0.5f, 0.5f}, {10, 10}).add<engine::ui::Text>()->setRaycastTarget(false);
        n.add<engine::ui::Button>()->onClick([r = engine::Ref<TLib::UIRadioButton>(rb)] {
            if (r) r->onClick();
        });
    }
});

}  // namespace

TEST(UITab, FirstSelectionUnselectsAllLaterOnesOnlyTheOldItem) {
    engine::testing::Harness h;
    Node c = canvas();
    engine::Entity* bar = engine::instantiate("UI/Test/TabBar", c.entity());
    auto* tab = bar->getComponent<TLib::UITab>();
    tab->initialize();
    // -1 stands for no selected tab, both before the first selection and after resetTab.
    EXPECT_EQ(tab->selectTabItemId(), -1);
    EXPECT_TRUE(tab->existTabItem(11));
    g_tabLog.clear();

    // The steps continue from one another. With nothing selected, the first tap unselects every
    // item, even the one about to be selected; tapping the selected tab again calls nothing; a
    // later switch unselects just the old one.
    const struct {
        std::string tap;
        std::vector<std::string> log;
        int selected;
    } steps[] = {
        {"C/TabBar/Tab1", {"unselect 10", "unselect 11", "unselect 12", "select 11"}, 11},
        {"C/TabBar/Tab1", {}, 11},
        {"C/TabBar/Tab2", {"unselect 11", "select 12"}, 12},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(h.tap(s.tap));
        EXPECT_EQ(g_tabLog, s.log);
        EXPECT_EQ(tab->selectTabItemId(), s.selected);
        g_tabLog.clear();
    }
    engine::testing::LogCapture cap;
    // An unknown id is logged and the current selection stays at 12.
    tab->setTab(99);
    EXPECT_TRUE(cap.contains("99 is not found"));
    EXPECT_EQ(tab->selectTabItemId(), 12);
    tab->resetTab();
    EXPECT_EQ(g_tabLog, (std::vector<std::string>{"unselect 12"}));
    EXPECT_EQ(tab->selectTabItemId(), -1);
    EXPECT_NE(tab->getTabItem<LoggingTabItem>(10), nullptr);
}

// A page whose tab is hidden for now (a locked building tab) is still one of the bar's tabs.
TEST(UITab, HiddenItemsAreTabsToo) {
    engine::testing::Harness h;
    Node c = canvas();
    engine::Entity* bar = engine::instantiate("UI/Test/TabBar", c.entity());
    // Hidden before initialize, so the bar has to pick up inactive children too. The tab is then
    // chosen by its id, as an inactive node cannot be tapped.
    bar->find("Tab2")->setActive(false);
    auto* tab = bar->getComponent<TLib::UITab>();
    tab->initialize();
    EXPECT_TRUE(tab->existTabItem(12));
    g_tabLog.clear();
    tab->setTab(12);
    EXPECT_EQ(g_tabLog, (std::vector<std::string>{"unselect 10", "unselect 11", "unselect 12", "select 12"}));
}

TEST(UITab, ItemsAreWalkedInHierarchyOrderNotIdOrder) {
    engine::testing::Harness h;
    Node c = canvas();
    engine::Entity* bar = engine::instantiate("UI/Test/TabBarMixedIds", c.entity());
    auto* tab = bar->getComponent<TLib::UITab>();
    tab->initialize();
    g_tabLog.clear();
    // Tab2 is the third item and carries id 20.
    ASSERT_TRUE(h.tap("C/TabBarMixedIds/Tab2"));
    EXPECT_EQ(g_tabLog, (std::vector<std::string>{"unselect 30", "unselect 10", "unselect 20", "select 20"}));
    EXPECT_EQ(tab->selectTabItemId(), 20);
}

TEST(UIRadioButtonGroup, OneButtonIsOnAndClickingTheOnButtonChangesNothing) {
    engine::testing::Harness h;
    Node c = canvas();
    engine::Entity* radio = engine::instantiate("UI/Test/Radio", c.entity());
    auto* group = radio->getComponent<TLib::UIRadioButtonGroup>();
    group->initialize();
    // One digit per button in group order, so "001" means that the third is on and the others are
    // off.
    auto states = [&] {
        std::string s;
        for (auto& b : group->buttons()) s += b->status() == TLib::UIRadioButton::On ? "1" : "0";
        return s;
    };
    // Initialising the group turns on the first button without any click.
    EXPECT_EQ(states(), "100");
    ASSERT_TRUE(h.tap("C/Radio/R2"));
    EXPECT_EQ(states(), "001");
    auto* image = radio->find("R2")->getComponent<engine::ui::Image>();
    EXPECT_EQ(image->spriteName(), "on");
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(radio->find("R2/Label")->getComponent<engine::ui::Text>()->color(), (engine::Color{1, 1, 0, 1}));
    // R0 was on before the tap, so its blue image shows that the old button was given the off
    // look.
    EXPECT_EQ(radio->find("R0")->getComponent<engine::ui::Image>()->color(), (engine::Color{0, 0, 1, 1}));
    // A radio button cannot be switched off by clicking it again, unlike a toggle.
    ASSERT_TRUE(h.tap("C/Radio/R2"));
    EXPECT_EQ(states(), "001");
}

TEST(UIToggle, TwoClicksRaiseTheEventsTwiceWithTheNewState) {
    engine::testing::Harness h;
    Node c = canvas();
    Node t = c.child("Toggle").rect({0.5f, 0.5f}, {200, 200});
    t.add<engine::ui::Image>();
    auto* onImage = t.child("On").rect({0.5f, 0.5f}, {10, 10}).add<engine::ui::Image>();
    // Both images lie on the centre of the toggle, so they are taken out of hit testing and the
    // tap reaches the toggle itself.
    onImage->setRaycastTarget(false);
    auto* offImage = t.child("Off").rect({0.5f, 0.5f}, {10, 10}).add<engine::ui::Image>();
    offImage->setRaycastTarget(false);
    auto* toggle = t.add<TLib::UIToggle>();
    toggle->m_on.m_image = onImage;
    toggle->m_on.m_imageColor = {0, 1, 0, 1};
    toggle->m_off.m_image = offImage;
    std::vector<bool> states;
    int plain = 0;
    // One event carries the new state, the other has no argument, and both must fire on each
    // click.
    toggle->m_onClick1.subscribe([&](bool on) { states.push_back(on); });
    toggle->m_onClick2.subscribe([&] { ++plain; });
    h.runFrame();
    EXPECT_TRUE(onImage->entity()->activeSelf());  // the template's look until the first switch
    ASSERT_TRUE(h.tap("C/Toggle"));
    EXPECT_TRUE(onImage->entity()->activeSelf());
    EXPECT_FALSE(offImage->entity()->activeSelf());
    EXPECT_EQ(onImage->color(), (engine::Color{0, 1, 0, 1}));
    ASSERT_TRUE(h.tap("C/Toggle"));
    // The toggle starts off, so the first click reports true and the second false.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(plain, 2);
    EXPECT_FALSE(onImage->entity()->activeSelf());
    EXPECT_TRUE(offImage->entity()->activeSelf());
}

TEST(UIInteractableButton, GreyedThenRestoredToTheColoursOfWakeTime) {
    engine::testing::Harness h;
    Node c = canvas();
    Node n = c.child("B").rect({0.5f, 0.5f}, {200, 200});
    // The node stays inactive until the colours are set and the lists filled, because the button
    // remembers the colours it finds when it wakes. Waking earlier would miss the red and blue
    // that are expected back at the end.
    n->setActive(false);
    auto* image = n.add<engine::ui::Image>();
    image->setColor({1, 0, 0, 1});
    auto* text = n.child("T").add<engine::ui::Text>();
    text->setColor({0, 0, 1, 1});
    auto* button = n.add<engine::ui::Button>();
    int clicks = 0;
    button->onClick([&] { ++clicks; });
    auto* ib = n.add<TLib::UIInteractableButton>();
    ib->m_images = {image};
    ib->m_texts = {text};
    n->setActive(true);
    ib->setInteractable(false);
    // Image and text turn to the same grey whatever their own colour was.
    EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(text->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The result of the tap is not checked; what matters is that the click count stays at 0.
    h.tap("C/B");
    EXPECT_EQ(clicks, 0);
    ib->setInteractable(true);
    EXPECT_TRUE(ib->isInteractable());
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text->color(), (engine::Color{0, 0, 1, 1}));
    h.tap("C/B");
    EXPECT_EQ(clicks, 1);
}

TEST(UIPage, DotsSpreadOverTheParentAndTheEndsRefuseToMove) {
    engine::testing::Harness h;
    Node c = canvas();
    Node v = c.child("Pages").rect({0.5f, 0.5f}, {400, 400});
    auto* page = v.add<TestPage>();
    Node dots = v.child("Dots").rect({0.5f, 0.1f}, {400, 40});
    // The single dot serves as the model: after initialize there are as many points as pages.
    auto* first = dots.child("Dot").rect({0.5f, 0.5f}, {20, 20}).add<engine::ui::Image>();
    page->m_navigation.pointParent = engine::ui::RectTransform::of(dots.entity());
    page->m_navigation.instancePoint = first;
    page->m_navigation.onColor = {1, 1, 1, 1};
    page->m_navigation.offColor = {0, 0, 0, 1};
    Node prev = v.child("Prev").rect({0.1f, 0.5f}, {50, 50});
    prev.add<engine::ui::Image>();
    page->m_prev.button = prev.add<engine::ui::Button>();
    page->m_prev.button->onClick([page] { page->onPrev(); });
    Node next = v.child("Next").rect({0.9f, 0.5f}, {50, 50});
    next.add<engine::ui::Image>();
    page->m_next.button = next.add<engine::ui::Button>();
    page->m_next.button->onClick([page] { page->onNext(); });

    // Three entries make three pages, with valid indices 0 to 2.
    page->initialize({7, 8, 9});
    ASSERT_EQ(page->m_navigation.points.size(), 3u);
    std::vector<float> xs;
    for (auto& p : page->m_navigation.points) xs.push_back(p->transform()->localPosition().x);
    // The parent is 400 wide and three dots divide it into quarters, which puts them at -100, 0
    // and 100 around its centre.
    EXPECT_EQ(xs, (std::vector<float>{-100.f, 0.f, 100.f}));
    EXPECT_TRUE(page->setPage(0));
    // Index 3 is past the last page, so the call is refused and page 0 stays current.
    EXPECT_FALSE(page->setPage(3));
    EXPECT_FALSE(page->m_prev.button->interactable());
    // On the first page the previous button is not interactable, and tapping it leaves the index
    // at 0.
    h.tap("C/Pages/Prev");
    EXPECT_EQ(page->curPageIndex(), 0);
    h.tap("C/Pages/Next");
    h.tap("C/Pages/Next");
    EXPECT_EQ(page->curPageIndex(), 2);
    EXPECT_FALSE(page->m_next.button->interactable());
    // Two taps went from page 0 to 2; this third one has nowhere to go, and the index neither
    // wraps nor overruns.
    h.tap("C/Pages/Next");
    EXPECT_EQ(page->curPageIndex(), 2);
    // The dot of the current page has the on colour, and the first dot has gone back to the off
    // colour.
    EXPECT_EQ(page->m_navigation.points[2]->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(page->m_navigation.points[0]->color(), (engine::Color{0, 0, 0, 1}));
}
