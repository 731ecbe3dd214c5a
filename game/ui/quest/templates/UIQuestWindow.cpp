// The quest window: the page tabs down the left side, the page's cells on
// the right, each cell with its goal, a progress bar and the reward with
// its claim button at the right; claim-all at the main page's bottom right.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UITabs.h"
#include "game/ui/base/templates/TabBars.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/quest/UIQuestWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// The width sets the room for the texts: 1232 less the 24 margin and the 400 wide reward panel
// puts that panel's left edge at 808. The name and condition end at 32 + 760 = 792, just short of
// it.
constexpr float kCellWidth = 1232, kCellHeight = 168;

using wf::bindClick;

// Builds the list part that both pages share and returns it, so the caller can store it in the
// window field for that page.
UIQuestLayoutGroup* page(Node page) {
    // Stretches across the page's width and hangs from its top edge, 88 units down.
    Node list = page.child("List").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -88}, {0, 600});
    auto* layout = list.add<engine::ui::VerticalLayoutGroup>();
    layout->setSpacing(16);
    layout->setChildAlignment(TextAnchor::UpperCenter);
    auto* group = list.add<UIQuestLayoutGroup>();
    // The list needs both of these before it is filled: the layout that places the cells and the
    // prefab path they are made from.
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {UIQuestLayoutGroup::kItemPath};
    return group;
}

}  // namespace

// Builds one cell and fills the references that its awake checks.
WM_TEMPLATE(UIQuestLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIQuestLayoutGroupItem").rect({0.5f, 0.5f}, {kCellWidth, kCellHeight});
    auto* item = root.add<UIQuestLayoutGroupItem>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    item->m_textQuestName = wf::text(root.child("Name").rect({0, 1}, {0, 1}, {0, 1}, {32, -16}, {760, 56}),
                                     Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    item->m_textQuestCondition = wf::text(root.child("Condition").rect({0, 1}, {0, 1}, {0, 1}, {32, -72}, {760, 44}),
                                          Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    // The bar runs from 32 to 592, and the count beside it starts at 608. Both are centred at
    // height 32: 16 + 32 / 2 for the bar and 8 + 48 / 2 for the count.
    Node gauge = root.child("Gauge").rect({0, 0}, {0, 0}, {0, 0}, {32, 16}, {560, 32});
    wf::image(gauge, "ui_gauge", {0.80f, 0.87f, 0.93f, 1}, true);
    item->m_imgQuestGauge = wf::image(gauge.child("Fill").fullScreen(), "ui_gauge", Style::kSuccess);
    // The fill amount set in refresh cuts the image only when its type is Filled; any other type
    // would draw the bar at full length.
    item->m_imgQuestGauge->setType(engine::ui::ImageType::Filled);
    item->m_imgQuestGauge->setFillMethod(engine::ui::FillMethod::Horizontal);
    item->m_textQuestCount = wf::text(root.child("Count").rect({0, 0}, {0, 0}, {0, 0}, {608, 8}, {200, 48}),
                                      Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);

    // The claim button, icon and amount are all children of this panel, so switching it off hides
    // them together.
    Node reward = root.child("Reward").rect({1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {400, 0});
    item->m_objRewardPanel = reward.entity();
    // The sprite given here is only a start value, as refresh applies the icon of the quest's
    // item.
    item->m_imgItem = wf::image(reward.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 12}, {88, 88}),
                                "icon_item_gold", Style::kWhite);
    // Starting at -20 with a width of 128 centres the amount at 44, right under the middle of the
    // 88 wide icon. It ends at 108, clear of the claim button, which begins at 400 - 256 = 144.
    item->m_textItemCount = wf::text(reward.child("ItemCount").rect({0, 0}, {0, 0}, {0, 0}, {-20, 4}, {128, 40}),
                                     Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
    Node claim = reward.child("ClaimButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {256, 104});
    // Sits on the button itself, so the dimming in refresh leaves the reward's icon and amount at
    // full strength.
    item->m_cgButton = claim.add<engine::ui::CanvasGroup>();
    bindClick(wf::button(claim, Style::kSuccess, 42912), item, [](UIQuestLayoutGroupItem* i) { i->onClick(); });

    // Takes up the same area as the reward panel, which is why refresh shows only one of the two.
    Node complete = root.child("Complete").rect({1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {400, 0});
    item->m_objCompletePanel = complete.entity();
    wf::stringText(complete.child("Text").fullScreen(), 42913, Style::kBodySize, Style::kSuccess,
                   TextAnchor::MiddleCenter);
    // Starts hidden, and refresh turns it on only for a main track whose last quest is complete.
    complete.active(false);
});

WM_TEMPLATE(UIQuestWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIQuestWindow").fullScreen();
    auto* w = root.add<UIQuestWindow>();
    wf::Parts parts = wf::titled(root, w, {1680, 920}, 42908);
    // The tabs are as wide as the longest single-word tab name needs ("Quotidiennes").
    const TabBars::Named named = TabBars::named(parts.panel, 304);
    // The window keeps the bar so that its initialize can set it up and open the first tab.
    w->m_uiSideTab = named.bar;
    Node tabs = named.root;
    const float pageLeft = named.pageLeft;
    struct PageDef {
        const char* name;
        int titleId;
        const char* icon;
    };
    // The order here gives the tab indexes, 0 for main and 1 for daily, the same values as in
    // eQuestTab.
    const PageDef defs[] = {{"Main", 42909, "ui_icon_quest"}, {"Daily", 42910, "ui_icon_daily"}};
    for (int i = 0; i < 2; ++i) {
        // The page begins at pageLeft, and the negative width takes off that offset plus 40,
        // leaving a gap of 40 on the right. With a pageLeft of 300, the page is 340 narrower than
        // its parent.
        Node pageNode = tabs.child(std::string(defs[i].name) + "Page")
                            .rect({0, 0}, {1, 1}, {0, 0}, {pageLeft, 24}, {-pageLeft - 40, -24});
        pageNode.add<engine::ui::CanvasGroup>();
        UIQuestLayoutGroup* list = page(pageNode);
        // The two pages differ only in their extras: claim-all belongs to the main quests, the
        // empty notice to the daily ones.
        if (i == 0) {
            w->m_mainQuestLayoutGroup = list;
            Node all = pageNode.child("GetAllButton")
                           .rect({1, 0}, {1, 0}, {1, 0}, {0, 0}, {Style::kButtonWidth + 32, Style::kButtonHeight});
            bindClick(wf::button(all, Style::kAction, 42911), w, [](UIQuestWindow* q) { q->onGetAll(); });
        } else {
            w->m_dailyQuestLayoutGroup = list;
            // Lies on the same page as the daily list, in the space left free when that list has
            // no cells.
            Node empty = pageNode.child("Empty").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -200});
            wf::stringText(empty, 42914, Style::kBodySize, Style::kInkSoft, TextAnchor::MiddleCenter);
            w->m_objEmpty = empty.entity();
            // Hidden until the window's initialize or refresh finds all daily quests complete.
            empty.active(false);
        }
        // The index passed here is the one that setTab uses, and the page node goes along with it,
        // so tab and page stay paired.
        TabBars::namedItem(named, (std::string(defs[i].name) + "Tab").c_str(), i, defs[i].titleId, defs[i].icon, pageNode);
    }
    wf::finish(parts, w);
});
