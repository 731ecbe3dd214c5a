// The inventory window: the kind lists on the left in one scroll view, the
// slot row under them, the selected item's info on the right with the
// equip and make buttons at its bottom right.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/inventory/UIEquipmentItemLayoutGroup.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/ui/inventory/templates/InventoryTemplates.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// The three arrays here run in parallel: index i gives the kind, its title and its empty slot
// picture. The same order sets the slots from left to right and the lists from top to bottom, so a
// new kind needs an entry in each at the same place, and the fixed loops of five must grow too.
constexpr eEquipmentType kKinds[] = {eEquipmentType::GuardBait, eEquipmentType::HideBait, eEquipmentType::GradeBait,
                                     eEquipmentType::FishBait, eEquipmentType::Sinker};
// The kind names; Hide Bait is the game's own text.
constexpr int kKindNames[] = {42901, static_cast<int>(eString::HideBait), 42902, 42903, 42904};
constexpr const char* kEmptySlotIcons[] = {"icon_slot_guard", "icon_slot_hide", "icon_slot_grade", "icon_slot_fish",
                                           "icon_slot_sinker"};

// A cell and the gap after it make 176 + 24 = 200, the row height that the panel's layoutKinds
// counts with. Change them together, or blocks will overlap or drift apart.
constexpr float kCell = 176;
constexpr float kCellGap = 24;
// Three cells and the two gaps between them: 528 + 48 = 576.
constexpr float kListWidth = 3 * kCell + 2 * kCellGap;

using wf::bindClick;

}  // namespace

namespace InventoryTemplates {

UIInvenEquipSlotPanel* buildSlotRow(Node row, float slotSize, bool onPlayWindow) {
    auto* panel = row.add<UIInvenEquipSlotPanel>();
    const float gap = slotSize / 4;
    // For a slot of 112 the gap is 28 and the row 560 + 112 = 672 wide.
    const float width = 5 * slotSize + 4 * gap;
    for (int i = 0; i < 5; ++i) {
        // Slots are placed by their centres around the middle of the row. With a slot of 112 the
        // first sits at -336 + 56 = -280, each next one 140 further, and the last at 280.
        Node slotNode = row.child("Slot" + std::to_string(i))
                            .rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {-width / 2 + slotSize / 2 + i * (slotSize + gap), 0}, {slotSize, slotSize});
        wf::image(slotNode, Style::kCellSprite, Style::kPanelInset, true);
        auto* slot = slotNode.add<UIInvenEquipSlot>();
        slot->m_slotType = kKinds[i];
        slot->m_imgEmptyIcon = wf::image(slotNode.child("Empty").rect({0.5f, 0.5f}, {slotSize * 0.6f, slotSize * 0.6f}),
                                         kEmptySlotIcons[i], {1, 1, 1, 0.45f});
        // The pictures take no taps, so the cell image under them stays the one target for the
        // slot's button.
        slot->m_imgEmptyIcon->setRaycastTarget(false);
        slot->m_imgItemIcon = wf::image(slotNode.child("Icon").rect({0.5f, 0.5f}, {slotSize * 0.8f, slotSize * 0.8f}),
                                        "icon_item_guard1", Style::kWhite);
        slot->m_imgItemIcon->setRaycastTarget(false);
        // A slot starts in its empty look, and the sample sprite stays hidden until setIcon puts a
        // real one in.
        slot->m_imgItemIcon->entity()->setActive(false);
        auto* button = slotNode.add<engine::ui::Button>();
        // The handler is chosen once, when the row is built: the play window's slots must open the
        // inventory first, while those inside it only scroll.
        if (onPlayWindow) bindClick(button, slot, [](UIInvenEquipSlot* s) { s->onClickToInven(); });
        else bindClick(button, slot, [](UIInvenEquipSlot* s) { s->onClickToScroll(); });
        panel->m_slots.emplace_back(slot);
    }
    return panel;
}

}  // namespace InventoryTemplates

WM_TEMPLATE(UIEquipmentItemLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIEquipmentItemLayoutGroupItem").rect({0.5f, 0.5f}, {kCell, kCell});
    auto* item = root.add<UIEquipmentItemLayoutGroupItem>();
    // The selection frame: an orange cell just larger than the cell, behind it.
    Node select = root.child("Select").rect({0.5f, 0.5f}, {kCell + 16, kCell + 16});
    // 192 against the cell's 176, so 8 units show on each side.
    wf::image(select, Style::kCellSprite, Style::kAction, true)->setRaycastTarget(false);
    item->m_objSelect = select.entity();
    Node content = root.child("Content").fullScreen();
    wf::image(content, Style::kCellSprite, Style::kPanelInset, true);
    item->m_objContent = content.entity();
    item->m_imgIcon = wf::image(content.child("Icon").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {128, 128}),
                                "icon_item_guard1", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    // Shifted left by 12 and narrowed by 24, the text box ends 24 short of the cell's right edge,
    // which keeps the digits off the border.
    item->m_textCount =
        wf::text(content.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {-12, 4}, {-24, 44}), Style::kSmallSize,
                 Style::kInk, TextAnchor::LowerRight);
    Node equipped = content.child("Equipped").rect({0, 1}, {0, 1}, {0, 1}, {4, -4}, {64, 64});
    item->m_objEquipped = equipped.entity();
    item->m_imgEquippedIcon = wf::image(equipped, "icon_item_guard1_equipped", Style::kWhite);
    item->m_imgEquippedIcon->setRaycastTarget(false);
    Node block = root.child("Block").fullScreen();
    // Covers the whole cell, over the content, with a pale see-through layer.
    wf::image(block, Style::kCellSprite, {1, 1, 1, 0.35f}, true);
    item->m_objBlock = block.entity();
    // The button sits on the root, so a tap anywhere on the cell counts as one on the item.
    bindClick(root.add<engine::ui::Button>(), item, [](UIEquipmentItemLayoutGroupItem* i) { i->onClick(); });
});

WM_TEMPLATE(UIInventoryWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIInventoryWindow").fullScreen();
    auto* w = root.add<UIInventoryWindow>();
    wf::Options o;
    o.panelSize = {1760, 960};
    o.titleStringId = 530003;  // Equipment
    o.closeButton = true;
    wf::Parts parts = wf::build(root, w, o);
    Node contents = parts.panel.child("Contents").fullScreen();
    auto* panel = contents.add<UIInvenEquipmentItemPanel>();
    w->m_uiEquipmentItemPanel = panel;

    // Left: the kind lists in one vertical scroll view, the slot row below.
    const float top = Style::kTitleBarHeight + 24;
    const float slotRowHeight = 160;
    // Stretches with the panel's height: the bottom is at 184, above the slot row, and the top
    // edge ends up exactly the title bar height plus 24 below the panel's top. The extra 48 of
    // width leave 24 on each side of the grid.
    Node view = contents.child("Lists").rect({0, 0}, {0, 1}, {0, 0}, {Style::kPadding, slotRowHeight + 24},
                                             {kListWidth + 48, -top - slotRowHeight - 24});
    wf::image(view, Style::kCellSprite, Style::kPanelInset, true);
    Node viewport = view.child("Viewport").fullScreen();
    // Cuts off the rows that are scrolled out of the view.
    viewport.add<engine::ui::RectMask2D>();
    // Hung from the top edge with its pivot there, so it grows downwards. The 1200 only holds
    // until layoutKinds sets the real height.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setHorizontal(false);
    // The scroll by kind reads both rectangles back from here and does nothing without the
    // content.
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    panel->m_scrollRect = scroll;
    for (int k = 0; k < 5; ++k) {
        // Anchored and pivoted at the top, which layoutKinds relies on when it places blocks by
        // their distance from there. It also replaces the height of 400.
        Node kind = content.child("Kind" + std::to_string(k)).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
        auto* list = kind.add<UIEquipmentItemLayoutGroup>();
        // Scrolling by kind finds the list through this value, so it has to match the slot's kind.
        list->m_equipmentType = kKinds[k];
        list->m_itemPrefabs = {UIEquipmentItemLayoutGroup::kItemPath};
        // The child must be called Title, since layoutKinds looks it up by that name to hide it
        // for a kind with no cells. It takes up 8 to 72 of the 80 units kept for it.
        wf::stringText(kind.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-48, 64}), kKindNames[k],
                       Style::kBodySize, Style::kSeaDeep, TextAnchor::MiddleLeft);
        // Starts 80 down, the title height used in layoutKinds. The 48 taken off the width leave
        // 624 - 48 = 576, just enough for three cells.
        Node grid = kind.child("Grid").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-48, 0});
        auto* layout = grid.add<engine::ui::GridLayoutGroup>();
        layout->setCellSize({kCell, kCell});
        layout->setSpacing({kCellGap, kCellGap});
        // Must equal kRowLength, by which layoutKinds works out the number of rows; with another
        // value the blocks would have the wrong height.
        layout->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 3);
        list->m_layoutGroup = layout;
        panel->m_uiEquipmentItemLayoutGroups.emplace_back(list);
    }
    // Spans 24 to 168 from the bottom, which leaves 16 below the list box that begins at 184.
    Node slots = contents.child("Slots").rect({0, 0}, {0, 0}, {0, 0}, {Style::kPadding, 24},
                                              {kListWidth + 48, slotRowHeight - 16});
    panel->m_slotPanel = InventoryTemplates::buildSlotRow(slots, 112, false);

    // Right: the selected item.
    const float left = Style::kPadding + kListWidth + 48 + 48;
    // Uses up the rest of the panel: one padding is left at the right, and the top lines up with
    // the list box.
    Node info = contents.child("Info").rect({0, 0}, {1, 1}, {0, 0}, {left, 24}, {-left - Style::kPadding, -top - 24});
    auto* infoPanel = info.add<UIInvenEquipmentItemInfoPanel>();
    panel->m_uiEquipmentItemInfoPanel = infoPanel;
    Node iconCell = info.child("IconCell").rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {256, 256});
    wf::image(iconCell, Style::kCellSprite, Style::kPanelInset, true);
    // The sample sprite here and in the small icon is replaced when refresh applies the selected
    // item's own.
    infoPanel->m_imgIcon = wf::image(iconCell.child("Icon").rect({0.5f, 0.5f}, {208, 208}), "icon_item_guard1",
                                     Style::kWhite);
    // Starts at 288, which is the icon cell's 256 and a space of 32, and runs to the right edge.
    infoPanel->m_textName = wf::text(info.child("Name").rect({0, 1}, {1, 1}, {0, 1}, {288, -8}, {-288, 72}),
                                     Style::kTitleSize, Style::kInk, TextAnchor::MiddleLeft);
    Node stars = info.child("Stars").rect({0, 1}, {0, 1}, {0, 1}, {288, -96}, {360, 56});
    // Five stars, each 56 wide at steps of 64; the last ends at 256 + 56 = 312, inside the strip's
    // 360. They are added from left to right because refresh lights them by index.
    for (int i = 0; i < 5; ++i)
        infoPanel->m_imgStars.emplace_back(wf::image(
            stars.child("Star" + std::to_string(i)).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {i * 64.f, 0}, {56, 56}),
            "icon_star", Style::kWhite));
    Node owned = info.child("Owned").rect({0, 1}, {0, 1}, {0, 1}, {288, -176}, {400, 64});
    infoPanel->m_imgMiniItemIcon =
        wf::image(owned.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), "icon_item_guard1",
                  Style::kWhite);
    // The text begins 72 in, past the 56 of the small icon and 16 of space.
    infoPanel->m_textMiniItemCount = wf::text(owned.child("Count").rect({0, 0}, {1, 1}, {0, 0.5f}, {72, 0}, {-72, 0}),
                                              Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    infoPanel->m_textDesc = wf::text(info.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -288}, {0, 200}),
                                     Style::kBodySize, Style::kInkSoft, TextAnchor::UpperLeft);
    // The craft cost: gold, then the other items.
    Node cost = info.child("Cost").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kButtonHeight + 40}, {0, 88});
    // The cost strip starts 40 above the top of the buttons, so it clears them whatever their
    // height.
    wf::image(cost, Style::kCellSprite, Style::kPanelInset, true);
    wf::image(cost.child("GoldIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64}), "icon_item_gold",
              Style::kWhite);
    infoPanel->m_textPrice = wf::text(cost.child("Price").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {96, 0}, {200, 72}),
                                      Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // The price box ends at 96 + 200 = 296, so this list starts 16 after it; the width leaves 24
    // free at the strip's right end.
    Node need = cost.child("Need").rect({0, 0}, {1, 1}, {0, 0.5f}, {312, 0}, {-336, 0});
    auto* needLayout = need.add<engine::ui::HorizontalLayoutGroup>();
    needLayout->setSpacing(16);
    needLayout->setChildAlignment(TextAnchor::MiddleLeft);
    auto* needList = need.add<UINeedItemLayoutGroup>();
    needList->m_layoutGroup = needLayout;
    needList->m_itemPrefabs = {UINeedItemLayoutGroup::kItemPath};
    infoPanel->m_uiNeedItemLayoutGroup = needList;
    // Buttons along the bottom, the main action (make) rightmost.
    auto buttonAt = [&](const char* name, float right) {
        // Pinned to the bottom right corner, with right as the distance from that edge. Make takes
        // 0, and the next place begins one button width and 32 further left.
        return info.child(name).rect({1, 0}, {1, 0}, {1, 0}, {-right, 0}, {Style::kButtonWidth, Style::kButtonHeight});
    };
    Node make = buttonAt("MakeButton", 0);
    bindClick(wf::button(make, Style::kAction, 42907), infoPanel, [](UIInvenEquipmentItemInfoPanel* p) { p->onMake(); });
    Node equip = buttonAt("EquipButton", Style::kButtonWidth + 32);
    bindClick(wf::button(equip, Style::kSuccess, 42905), infoPanel,
              [](UIInvenEquipmentItemInfoPanel* p) { p->onEquip(); });
    infoPanel->m_objEquipButton = equip.entity();
    // The same place as the equip button. The info panel's refresh keeps only one of the two
    // active, so they do not cover each other.
    Node unequip = buttonAt("UnEquipButton", Style::kButtonWidth + 32);
    bindClick(wf::button(unequip, Style::kNeutral, 42906), infoPanel,
              [](UIInvenEquipmentItemInfoPanel* p) { p->onUnequip(); });
    infoPanel->m_objUnEquipButton = unequip.entity();
    // Comes last, once the window's whole tree is built and its members are filled.
    wf::finish(parts, w);
});
