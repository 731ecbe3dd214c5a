// The marina window: boat cards in a horizontal scroller beside the side tabs.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/island/UIMarinaWindow.h"
#include "game/ui/island/templates/IslandFrame.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;
namespace isf = IslandFrame;

namespace {
constexpr int id(eString s) { return static_cast<int>(s); }
// The card is stacked by fixed offsets, so a new height needs them checked. Measured from the top,
// the name covers 12 to 68, the boat 72 to 192, the work time 192 to 232 and the stats 236 to 380.
// The cost block and the button faces hang from the bottom edge instead.
constexpr float kCardWidth = 464;
constexpr float kCardHeight = 648;

// A stat row: label, gauge and value.
void statRow(Node parent, const char* name, float y, engine::Ref<engine::ui::Text>& label,
             engine::Ref<engine::ui::Image>& gauge, engine::Ref<engine::ui::Text>& value) {
    // Each row is 24 narrower than its parent. In the card that gives 464 - 32 - 24 = 408: the
    // label takes 0 to 168, the bar 176 to 336 and the value 344 to 408, leaving gaps of 8. The
    // bar's -176 - 72 is the label with its gap plus the value with its gap, so the three widths
    // have to change together.
    Node row = parent.child(name).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-24, 40});
    label = isf::text(row.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {168, 0}), Style::kSmallSize - 4,
                      Style::kInkSoft, TextAnchor::MiddleLeft);
    Node bar = row.child("Bar").rect({0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {176, 0}, {-176 - 72, 20});
    wf::image(bar, Style::kCellSprite, Style::kNeutral, true)->setRaycastTarget(false);
    // The fill is stretched over the whole bar and drawn as a horizontal Filled image, so a stat
    // is shown by its fill fraction and not by resizing the node.
    gauge = wf::image(bar.child("Fill").fullScreen(), Style::kCellSprite, Style::kSea);
    gauge->setType(engine::ui::ImageType::Filled);
    gauge->setFillMethod(engine::ui::FillMethod::Horizontal);
    gauge->setRaycastTarget(false);
    value = isf::text(row.child("Value").rect({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {64, 0}), Style::kSmallSize - 4,
                      Style::kInk, TextAnchor::MiddleRight);
}
}  // namespace

WM_TEMPLATE(UIMarinaWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIMarinaWindow").fullScreen();
    auto* w = root.add<UIMarinaWindow>();
    // The order matters: pages[0] below gets the boat list and pages[1] the upgrade panel, so
    // moving a tab here means swapping those indexes as well.
    const std::vector<isf::Tab> tabs = {{static_cast<int>(eMarinaTab::Boat), id(eString::Boat), "boat_02"},
                                        {static_cast<int>(eMarinaTab::Upgrade), id(eString::Upgrade), "ui_icon_upgrade"}};
    // The frame knows tabs by plain int ids; the callback casts the id back to eMarinaTab, so each
    // tab item carries the same value that was put in the table above.
    auto parts = isf::buildingWindow<UIMarinaTabItem>(
        root, w, id(eString::Marina), tabs, false,
        [](UIMarinaTabItem& item, const isf::Tab& tab, auto&) { item.m_marinaTab = static_cast<eMarinaTab>(tab.id); });
    w->m_uiMarinaTab = parts.tab;
    // As wide as the boats of the table, set by the list when it fills.
    Cells::Scroller boats = Cells::scroller(parts.pages[0].child("BoatList").fullScreen(), true);
    w->m_uiBoatLayoutGroup =
        Cells::list<UIBoatLayoutGroup, engine::ui::HorizontalLayoutGroup>(boats.content, 24, TextAnchor::MiddleLeft);
    w->m_scrollRect = boats.scroll;
    w->m_uiBuildingUpgradePanel = isf::upgradePage(parts.pages[1]);
    wf::finish(parts.frame, w);
});

WM_TEMPLATE(UIBoatLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIBoatLayoutGroupItem").rect({0.5f, 0.5f}, {kCardWidth, kCardHeight});
    auto* item = root.add<UIBoatLayoutGroupItem>();
    item->m_imgDefaultBg = wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    item->m_textName = isf::text(root.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-32, 56}),
                                 Style::kSmallSize + 2, Style::kInk, TextAnchor::MiddleCenter);
    item->m_imgBoatIcon =
        wf::image(root.child("Boat").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -72}, {120, 120}), "", Style::kWhite);
    item->m_imgBoatIcon->setRaycastTarget(false);
    item->m_textWorkTime = isf::text(root.child("WorkTime").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -192}, {-32, 40}),
                                     Style::kSmallSize - 4, Style::kSeaDeep, TextAnchor::MiddleCenter);
    Node stats = root.child("Stats").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -236}, {-32, 144});
    item->m_imgValueBg = wf::image(stats, Style::kCellSprite, Style::kWhite, true);
    // Rows are 40 high and step by 44, which leaves 4 between them. The last one ends at 96 + 40 =
    // 136 in a block of 144, so the margin of 8 above the first row is matched below the last.
    statRow(stats, "Carry", -8, item->m_textCarry, item->m_imgCarryGauge, item->m_textCarryCount);
    statRow(stats, "Speed", -52, item->m_textSpeed, item->m_imgSpeedGauge, item->m_textSpeedCount);
    statRow(stats, "Move", -96, item->m_textMove, item->m_imgMoveGauge, item->m_textMoveCount);
    // The cost cells at a smaller scale, to fit the card.
    Node cost = root.child("Cost").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-32, 176});
    // The pivot is at the bottom centre, so the block shrinks towards its lower edge, which stays
    // at 120. Its height of 176 becomes 140.8 and its top lies at 260.8 from the card's bottom,
    // about 7 below the stats.
    cost.scale({0.8f, 0.8f, 1});
    auto* need = isf::needList(cost);
    need->m_layoutGroup->setChildAlignment(TextAnchor::MiddleCenter);
    item->m_uiNeedItemLayoutGroup = need;

    // The face is 464 - 48 = 416 wide and reaches from 16 to 112 above the card's bottom, 8 short
    // of the cost block. The buy, equip, equipped, wait and lock faces all share this one
    // rectangle and cover each other, so the item has to show one at a time; the template does not
    // choose.
    const engine::Vector2 face{kCardWidth - 48, 96};
    auto faceNode = [&](const char* name) { return root.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, face); };
    Node buy = faceNode("BuyButton");
    // No string key is passed for the label, because the text and the price are separate children
    // added below.
    item->m_btnBuy = isf::button(buy, Style::kAction, 0);
    // The handler holds an engine::Ref and tests it before the call, so a click with no item
    // behind it does nothing.
    item->m_btnBuy->onClick([r = engine::Ref<UIBoatLayoutGroupItem>(item)] {
        if (r) r->onBuild();
    });
    // The face is split in halves: this text runs from 16 to 208 and the price from 208 to 400,
    // which keeps a margin of 16 at both ends.
    wf::stringText(buy.child("Build").rect({0, 0}, {0.5f, 1}, {0, 0.5f}, {16, 0}, {-16, 0}), id(eString::Build),
                   Style::kSmallSize + 4, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_textPrice = isf::priceLabel(buy.child("Price").rect({0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-16, -16}),
                                        "icon_item_gold");
    // Colour and size are set after priceLabel returns, so they replace whatever the helper chose.
    item->m_textPrice->setColor(Style::kWhite);
    item->m_textPrice->setFontSize(Style::kSmallSize);
    Node equip = faceNode("EquipButton");
    item->m_btnEquip = isf::button(equip, Style::kSuccess, id(eString::Equip));
    item->m_btnEquip->onClick([r = engine::Ref<UIBoatLayoutGroupItem>(item)] {
        if (r) r->onEquip();
    });
    Node equipped = faceNode("EquippedPanel");
    Cells::labelFace(equipped, Style::kNeutral, id(eString::Equipped), Style::kBodySize);
    // The panel is kept as an entity, not as one of its components, so switching it hides the face
    // together with its label.
    item->m_equippedPanel = equipped.entity();
    Node wait = faceNode("WaitPanel");
    wf::image(wait, Style::kButtonSprite, Style::kSeaDeep, true);
    // Same halves as on the buy button: the caption on the left, the remaining time on the right.
    wf::stringText(wait.child("Label").rect({0, 0}, {0.5f, 1}, {0, 0.5f}, {16, 0}, {-16, 0}), id(eString::Building),
                   Style::kSmallSize, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_textRemainTime = isf::text(wait.child("Time").rect({0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-16, 0}),
                                       Style::kBodySize, Style::kGold, TextAnchor::MiddleCenter);
    item->m_objWaitPanel = wait.entity();
    Node lock = faceNode("LockPanel");
    item->m_textLevelCondition = Cells::lockNote(lock, {48, 72, Style::kSmallSize - 4, TextAnchor::MiddleCenter});
    item->m_objLockPanel = lock.entity();
    item->m_uiMakeMarker = isf::badge(root);
});
