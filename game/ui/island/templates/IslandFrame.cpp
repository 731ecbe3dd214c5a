/*
 * Builds the node trees that the island windows have in common, and stores pointers to the live
 * widgets in the components that later drive them. buildingFrame lays out the panel, the tab
 * column with its highlight and one page per tab, and returns them in BuildingParts. An item
 * component is then added to each tab node and passed to bindTabItem, which pairs it with the page
 * of the same index. Page builders such as upgradePage fill the pages after that. The small
 * helpers adjust what WindowFrame makes and keep no state of their own.
 */
#include "game/ui/island/templates/IslandFrame.h"

#include <memory>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/need/templates/NeedItemList.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace IslandFrame {

engine::ui::Text* text(Node node, int size, engine::Color color, TextAnchor anchor, const std::string& value) {
    auto* t = wf::text(node, size, color, anchor, value);
    t->setWrap(true);
    return t;
}

engine::ui::Button* button(Node node, engine::Color color, int stringId, const std::string& label) {
    auto* b = wf::button(node, color, stringId, label);
    // wf::button returns only the button, so its label is looked up by name. A button with no
    // Label child is returned just as wf::button made it.
    if (auto* l = node->find("Label")) {
        if (auto* t = l->getComponent<engine::ui::Text>()) {
            t->setFontSize(Style::kSmallSize + 4);
            t->setWrap(true);
        }
        if (auto* rect = l->transformAs<engine::ui::RectTransform>()) rect->setSizeDelta({-24, -8});
    }
    return b;
}

engine::ui::Text* priceLabel(Node node, const char* icon) {
    wf::image(node.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 64}), icon, Style::kWhite)
        ->setRaycastTarget(false);
    // The count starts at 72, 8 past the 64 wide icon, and is 72 narrower than the node, so it
    // ends at the node's right edge: a 360 wide node leaves it 288.
    return text(node.child("Count").rect({0, 0}, {1, 1}, {0, 0.5f}, {72, 0}, {-72, 0}), Style::kBodySize, Style::kInk,
                TextAnchor::MiddleLeft);
}

UIMarker* badge(Node node, engine::Vector2 corner) {
    // corner is an anchor from 0 to 1, and corner * 2 - 1 turns it into a direction from -1 to 1.
    // The offset then points inward by 16: {1, 1} gives {-16, -16}, while {0, 1} gives {16, -16}.
    Node holder = node.child("Badge").rect(corner, corner, {0.5f, 0.5f}, {-16 * (corner.x * 2 - 1), -16 * (corner.y * 2 - 1)},
                                           {44, 44});
    Node dot = holder.child("Dot").fullScreen();
    wf::image(dot, Style::kBadgeSprite, Style::kShort)->setRaycastTarget(false);
    auto* marker = holder.add<UIMarker>();
    // The marker sits on the holder and gets the dot as its content, so switching the dot off
    // leaves the marker's own entity active.
    marker->m_objContent = dot.entity();
    return marker;
}

UINeedItemLayoutGroup* needList(Node node) {
    auto* list = NeedItemList::build(node, 16);
    list->m_layoutGroup->setChildAlignment(TextAnchor::MiddleLeft);
    return list;
}

// Leaves the frame open for more content: the window templates fill the pages and then call
// wf::finish themselves. topWidget stays null when withTopWidget is false or its template gives
// nothing.
BuildingParts buildingFrame(Node root, UIGameWindow* window, int titleStringId, const std::vector<Tab>& tabs,
                            bool withTopWidget) {
    BuildingParts parts;
    wf::Options o;
    o.panelSize = {kPanelWidth, kPanelHeight};
    o.panelOffset = {0, -72};
    o.titleStringId = titleStringId;
    o.closeButton = true;
    parts.frame = wf::build(root, window, o);
    Node panel = parts.frame.panel;

    const float top = Style::kTitleBarHeight + 24;
    Node column = panel.child("Tabs").rect({0, 1}, {0, 1}, {0, 1}, {24, -top}, {kTabWidth, kPanelHeight - top - 24});
    parts.tab = column.add<UIBuildingTab>();
    // Starts on the first tab's centre, as both sit at -kTabHeight / 2. It is made before the
    // items, so it lies behind them, and being 12 larger it shows as a rim of 6 around the
    // selected one.
    Node select = column.child("Select").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTabHeight / 2},
                                              {kTabWidth + 12, kTabHeight + 12});
    wf::image(select, Style::kCellSprite, Style::kAction, true)->setRaycastTarget(false);
    parts.tab->m_objSelect = select.entity();

    const float pagesX = 24 + kTabWidth + 32;
    // pagesX is 24 + 232 + 32 = 288, which leaves pages 1776 - 288 - 32 = 1456 wide. The area
    // starts 8 above the tab column, and its height is cut so that both end 24 above the panel's
    // bottom, whatever the title bar's height.
    Node area = panel.child("Pages").rect({0, 0}, {1, 1}, {0, 1}, {pagesX, -top + 8},
                                          {-pagesX - 32, -top - 16});
    parts.tab->m_textCategory = text(area.child("Category").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 56}),
                                     Style::kBodySize, Style::kSeaDeep, TextAnchor::MiddleLeft);
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Pages lie on top of one another, each hung from the area's bottom and 72 shorter than
        // it: 56 for the category line and a gap of 16.
        Node page = area.child("Page" + std::to_string(i)).rect({0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -72});
        page.add<engine::ui::CanvasGroup>();
        parts.pages.push_back(page);

        // Centred: the highlight is moved to the selected item's position.
        Node item = column.child("Tab" + std::to_string(i))
                        .rect({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                              {0, -kTabHeight / 2 - (kTabHeight + 16) * static_cast<float>(i)}, {kTabWidth, kTabHeight});
        wf::image(item, Style::kCellSprite, Style::kPanelInset, true);
        parts.items.push_back(item);
    }
    if (withTopWidget) {
        if (auto built = engine::Templates::build("UI/Widget/UITopWidget")) {
            // Hung on root rather than on the panel, so the panel's size and offset do not move
            // it.
            engine::Entity* widget = root.entity()->addChild(std::move(built));
            parts.topWidget = widget->getComponent<UITopWidget>();
        }
    }
    return parts;
}

// Needs parts from buildingFrame and an i below the number of tabs, since items and pages are
// indexed unchecked. Call it once per item: a second call would add the icon, label, lock and
// button again.
void bindTabItem(BuildingParts& parts, size_t i, UIBuildingTabItem* item, const Tab& tab) {
    Node node = parts.items[i];
    item->m_id = tab.id;
    item->m_catalogStringId = tab.stringId;
    item->m_objTabContent = parts.pages[i].entity();
    item->m_imgIcon =
        wf::image(node.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {88, 88}), tab.icon, Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    auto* label = wf::stringText(node.child("Label").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-16, 44}), tab.stringId,
                                 Style::kSmallSize - 2, Style::kInk, TextAnchor::MiddleCenter);
    (void)label;
    item->m_imgLock = wf::image(node.child("Lock").rect({1, 1}, {1, 1}, {1, 1}, {-8, -8}, {48, 48}), "ui_icon_lock",
                                Style::kWhite);
    item->m_imgLock->setRaycastTarget(false);
    // The button shares the node with the plate that buildingFrame drew. Icon and lock are no
    // raycast targets, so a tap on them still reaches it.
    node.add<engine::ui::Button>()->onClick([r = engine::Ref<UIBuildingTabItem>(item)] {
        if (r) r->onClick();
    });
}

// Makes the page's nodes and hands the panel a pointer to each part it has to change. The cost
// box, the lock note and the max plate share the bottom 360 of the Info side, so their order of
// creation decides which covers which.
UIBuildingUpgradePanel* upgradePage(Node page) {
    Node root = page.child("UpgradePanel").fullScreen();
    auto* panel = root.add<UIBuildingUpgradePanel>();
    root.add<engine::ui::CanvasGroup>();

    Node cell = root.child("IconCell").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {420, 600});
    wf::image(cell, Style::kCellSprite, Style::kPanelInset, true);
    panel->m_imgIcon =
        wf::image(cell.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 300}), "", Style::kWhite);
    panel->m_textLevel = text(cell.child("Level").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {-32, 120}),
                              Style::kTitleSize - 4, Style::kSeaDeep, TextAnchor::MiddleCenter);
    panel->m_uiMarker = badge(cell);

    // Begins 40 right of the 420 wide icon cell and gives up the same 460 in width, so it reaches
    // the page's right edge.
    Node right = root.child("Info").rect({0, 0}, {1, 1}, {0, 0.5f}, {460, 0}, {-460, 0});
    panel->m_textName = text(right.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 72}), Style::kTitleSize,
                             Style::kInk, TextAnchor::MiddleLeft);
    panel->m_textDesc = text(right.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -72}, {0, 112}),
                             Style::kSmallSize, Style::kInkSoft, TextAnchor::UpperLeft);

    Node unlock = right.child("UnlockPanel").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -192}, {0, 88});
    wf::image(unlock, Style::kCellSprite, Style::kSky, true);
    wf::stringText(unlock.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {200, -8}),
                   static_cast<int>(eString::Unlocks), Style::kSmallSize, Style::kSeaDeep, TextAnchor::MiddleLeft);
    panel->m_textUnlock = text(unlock.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {224, 0}, {-240, -8}),
                               Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    panel->m_objUnlockPanel = unlock.entity();

    Node cost = right.child("NeedItemPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 360});
    panel->m_cgNeedItemPanel = cost.add<engine::ui::CanvasGroup>();
    wf::image(cost, Style::kCellSprite, Style::kPanelInset, true);
    wf::stringText(cost.child("Label").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 48}),
                   static_cast<int>(eString::Cost), Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    // The list ends 56 + 176 = 232 below the top of the 360 high box, 128 above its bottom. The
    // button below reaches up to 24 + 96 = 120, so only 8 are left between them.
    panel->m_needItemLayoutGroup = needList(cost.child("List").rect({0, 1}, {1, 1}, {0, 1}, {16, -56}, {-32, 176}));
    panel->m_textGoldPrice =
        priceLabel(cost.child("Gold").rect({0, 0}, {0, 0}, {0, 0}, {24, 24}, {360, 88}), "icon_item_gold");
    Node upgrade = cost.child("UpgradeButton").rect({1, 0}, {1, 0}, {1, 0}, {-24, 24}, {Style::kButtonWidth, 96});
    button(upgrade, Style::kAction, static_cast<int>(eString::Upgrade))
        ->onClick([r = engine::Ref<UIBuildingUpgradePanel>(panel)] {
            if (r) r->onUpgrade();
        });
    TutorialTagListener::add(upgrade.entity(), "ClickBuildingUpgrade");

    // Over the dimmed cost list.
    Node lock = right.child("LockPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 144}, {-64, 72});
    // The note is a child of Info, not of the cost box, so the box's CanvasGroup does not fade it.
    // Its offset of 144 centres it on the box: (360 - 72) / 2.
    panel->m_textLock = Cells::lockNote(lock);
    panel->m_objLockPanel = lock.entity();

    // Has the same rect as the cost box and is made after it, so it hides the box completely while
    // active. That is why it starts switched off.
    Node max = right.child("MaxPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 360});
    wf::image(max, Style::kCellSprite, Style::kGold, true);
    wf::stringText(max.child("Text").fullScreen(), static_cast<int>(eString::Max), Style::kTitleSize, Style::kInk,
                   TextAnchor::MiddleCenter);
    panel->m_objMaxPanel = max.entity();
    max.active(false);
    return panel;
}

}  // namespace IslandFrame
