// The house window: food, costume and upgrade pages beside the side tabs.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/island/UIHouseLists.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/ui/island/templates/IslandFrame.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;
namespace isf = IslandFrame;

namespace {
constexpr int id(eString s) { return static_cast<int>(s); }
// Side of a square grid cell. The item templates, the selection ring and the place of the info
// side all derive from it.
constexpr float kCell = 184;

template <class G>
G* grid(Node node) {
    // Three columns with gaps of 24 are 3 * 184 + 2 * 24 = 600 wide, the size of the Grid nodes.
    // infoSide and those nodes repeat the sum by hand, so a new gap or column count must be
    // changed there as well.
    return Cells::grid<G>(node, kCell, 24, 3);
}

// A grid cell that takes taps: its plate, the selection ring over it and the
// content node; item's onClick runs on a tap. Returns the ring's group.
template <class Item>
engine::ui::CanvasGroup* selectableCell(Node root, Item* item) {
    // This plate stays a raycast target, as it is the surface the button's taps land on; the
    // ring's two images are not.
    wf::image(root, Style::kCellSprite, Style::kWhite, true);
    root.add<engine::ui::Button>()->onClick([r = engine::Ref<Item>(item)] {
        if (r) r->onClick();
    });
    // The ring is a coloured plate of 192 with a white one of 176 on it, which leaves a band of 8:
    // 4 outside the cell and 4 inside. Inner is a child of the ring, so both fade through the one
    // group that is returned.
    Node select = root.child("Select").rect({0.5f, 0.5f}, {kCell + 8, kCell + 8});
    auto* ring = select.add<engine::ui::CanvasGroup>();
    wf::image(select, Style::kCellSprite, Style::kAction, true)->setRaycastTarget(false);
    wf::image(select.child("Inner").rect({0.5f, 0.5f}, {kCell - 8, kCell - 8}), Style::kCellSprite, Style::kWhite, true)
        ->setRaycastTarget(false);
    return ring;
}

// Over a cell that cannot be chosen yet: its plate greyed.
engine::Entity* cellBlock(Node root) {
    // Takes no taps, so a blocked cell can still be tapped and its onClick still runs.
    Node block = root.child("Block").fullScreen();
    wf::image(block, Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    return block.entity();
}

// The half of a page right of its grid.
Node infoSide(Node page, const char* name) {
    // Starts 40 right of the 600 wide grid: 552 + 48 + 40 = 640. The width gives up the same 552 +
    // 88 = 640, so the side ends at the page's right edge. With pages of 1456 that leaves 816.
    Node side = page.child(name).rect({0, 0}, {1, 1}, {0, 0.5f}, {3 * kCell + 2 * 24 + 40, 0}, {-(3 * kCell + 88), 0});
    wf::image(side, Style::kCellSprite, Style::kPanelInset, true);
    return side;
}

// Links the page from the top down: the window points to the panel, and the panel to its grid and
// its info side. The info component in turn holds the widgets that show the chosen food.
void buildFoodPage(Node page, UIHouseWindow* w) {
    Node root = page.child("FoodPanel").fullScreen();
    auto* panel = root.add<UIHouseFoodItemPanel>();
    w->m_uiFoodItemPanel = panel;
    panel->m_uiFoodItemLayoutGroup =
        grid<UIFoodItemLayoutGroup>(root.child("Grid").rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {3 * kCell + 48, 600}));

    Node side = infoSide(root, "Info");
    auto* info = side.add<UIHouseFoodItemInfoPanel>();
    panel->m_uiFoodItemInfoPanel = info;
    info->m_imgIcon =
        wf::image(side.child("Icon").rect({0, 1}, {0, 1}, {0, 1}, {32, -32}, {176, 176}), "", Style::kWhite);
    // The text column begins at 232, 24 past the icon's right edge at 32 + 176 = 208. Name, buff
    // and buff time follow downwards at 28 to 100, 104 to 200 and 208 to 256, so a taller box
    // needs the ones below it moved.
    info->m_textName = isf::text(side.child("Name").rect({0, 1}, {1, 1}, {0, 1}, {232, -28}, {-264, 72}),
                                 Style::kTitleSize, Style::kInk, TextAnchor::MiddleLeft);
    info->m_imgBuffIcon =
        wf::image(side.child("BuffIcon").rect({0, 1}, {0, 1}, {0, 1}, {232, -112}, {64, 64}), "", Style::kWhite);
    info->m_textBuff = isf::text(side.child("Buff").rect({0, 1}, {1, 1}, {0, 1}, {312, -104}, {-344, 96}),
                                 Style::kSmallSize, Style::kInk, TextAnchor::UpperLeft);
    Node time = side.child("BuffTime").rect({0, 1}, {1, 1}, {0, 1}, {232, -208}, {-264, 48});
    info->m_textBuffTime = isf::text(time, Style::kSmallSize, Style::kSeaDeep, TextAnchor::MiddleLeft);

    Node cost = side.child("NeedItemPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 360});
    // The group fades the whole cost box at once, with the list and the eat button in it.
    info->m_cgNeedItemPanel = cost.add<engine::ui::CanvasGroup>();
    wf::image(cost, Style::kCellSprite, Style::kWhite, true);
    wf::stringText(cost.child("Label").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 48}), id(eString::Cost),
                   Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    info->m_uiNeedItemLayoutGroup =
        isf::needList(cost.child("List").rect({0, 1}, {1, 1}, {0, 1}, {16, -56}, {-32, 176}));
    Node eat = cost.child("EatButton").rect({1, 0}, {1, 0}, {1, 0}, {-24, 24}, {Style::kButtonWidth, 96});
    info->m_btnEat = isf::button(eat, Style::kAction, id(eString::Cook));
    info->m_btnEat->onClick([r = engine::Ref<UIHouseFoodItemInfoPanel>(info)] {
        if (r) r->onEat();
    });
    // A child of the info side and not of the cost box, so the box's group does not fade it. It is
    // centred over the box: 168 + 36 and 24 + 180 are both 204 above the bottom.
    Node lock = side.child("LockPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 168}, {-112, 72});
    info->m_textLock = Cells::lockNote(lock);
    info->m_objLockPanel = lock.entity();
}

void buildCostumePage(Node page, UIHouseWindow* w) {
    Node root = page.child("CostumePanel").fullScreen();
    auto* panel = root.add<UIHouseCostumePanel>();
    w->m_uiCostumePanel = panel;
    panel->m_uiCostumeLayoutGroup = grid<UIHouseCostumeLayoutGroup>(
        root.child("Grid").rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {3 * kCell + 48, 600}));

    Node side = infoSide(root, "Info");
    // The info component is added to this same entity, so switching the description panel off also
    // switches off the component and all it shows.
    panel->m_objDescPanel = side.entity();
    auto* info = side.add<UIHouseCostumeInfoPanel>();
    panel->m_uiCostumeInfoPanel = info;
    info->m_imgIcon =
        wf::image(side.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -32}, {320, 320}), "", Style::kWhite);
    info->m_textName = isf::text(side.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -368}, {-64, 72}),
                                 Style::kTitleSize, Style::kInk, TextAnchor::MiddleCenter);
    const engine::Vector2 face{Style::kButtonWidth + 120, 104};
    // The equip, equipped, buy and ad faces get the same rect and lie on top of one another.
    // Nothing is switched off here, so the info panel has to show just the one that fits the
    // costume.
    auto faceNode = [&](const char* name) {
        return side.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, face);
    };
    Node equip = faceNode("EquipPanel");
    isf::button(equip, Style::kSuccess, id(eString::Equip))->onClick([r = engine::Ref<UIHouseCostumeInfoPanel>(info)] {
        if (r) r->onEquip();
    });
    info->m_objEquipPanel = equip.entity();
    Node equipped = faceNode("EquippedPanel");
    // Only a labelled face, with no handler attached: a costume that is already worn has nothing
    // to tap.
    Cells::labelFace(equipped, Style::kNeutral, id(eString::Equipped), Style::kBodySize);
    info->m_objEquippedPanel = equipped.entity();
    Node buy = faceNode("BuyPanel");
    isf::button(buy, Style::kAction, 0)->onClick([r = engine::Ref<UIHouseCostumeInfoPanel>(info)] {
        if (r) r->onBuy();
    });
    info->m_textPrice = isf::priceLabel(buy.child("Price").rect({0.5f, 0.5f}, {260, 72}), "icon_item_gold");
    // priceLabel writes in ink for light plates, so the colour is changed for the coloured buy
    // button.
    info->m_textPrice->setColor(Style::kWhite);
    info->m_objBuyPanel = buy.entity();
    Node ads = faceNode("BuyAdsPanel");
    isf::button(ads, Style::kSea, 0)->onClick([r = engine::Ref<UIHouseCostumeInfoPanel>(info)] {
        if (r) r->onBuyAds();
    });
    Node adsIcon = ads.child("AdsIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64});
    wf::image(adsIcon, "ui_icon_ads", Style::kWhite)->setRaycastTarget(false);
    info->m_objAdsIcon = adsIcon.entity();
    info->m_textAds = wf::stringText(ads.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-112, 0}),
                                     id(eString::WatchAd), Style::kSmallSize + 4, Style::kWhite,
                                     TextAnchor::MiddleCenter);
    info->m_objBuyAdsPanel = ads.entity();
}
}  // namespace

WM_TEMPLATE(UIHouseWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIHouseWindow").fullScreen();
    auto* w = root.add<UIHouseWindow>();
    // Order matters: the page indices below follow it, so a tab that moves must take its index
    // along. It also sets the tabs' places, with centres at -76, -244 and -412, one step of 152 +
    // 16 apart.
    const std::vector<isf::Tab> tabs = {{static_cast<int>(eHouseTab::Food), id(eString::Food), "icon_food_friedegg"},
                                        {static_cast<int>(eHouseTab::Costume), id(eString::Costume), "icon_costume_01"},
                                        {static_cast<int>(eHouseTab::Upgrade), id(eString::Upgrade), "ui_icon_upgrade"}};
    auto parts = isf::buildingWindow<UIHouseTabItem>(root, w, id(eString::House), tabs, true,
                                                     [](UIHouseTabItem& item, const isf::Tab& tab, auto& p) {
                                                         item.m_houseTab = static_cast<eHouseTab>(tab.id);
                                                         item.m_uiTopWidget = p.topWidget;
                                                     });
    w->m_uiHouseTab = parts.tab;
    buildFoodPage(parts.pages[0], w);
    buildCostumePage(parts.pages[1], w);
    w->m_uiBuildingUpgradePanel = isf::upgradePage(parts.pages[2]);
    wf::finish(parts.frame, w);
});

WM_TEMPLATE(UIFoodItemLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFoodItemLayoutGroupItem").rect({0.5f, 0.5f}, {kCell, kCell});
    auto* item = root.add<UIFoodItemLayoutGroupItem>();
    // Must come before the content is made: the ring's white Inner plate is nearly as large as the
    // cell and would cover an icon that was added earlier.
    item->m_cgSelect = selectableCell(root, item);
    Node content = root.child("Content").fullScreen();
    // The group covers the icon, the buff icon and the lock, but not the plate, ring or block,
    // which hang on root. Fading the content leaves those as they are.
    item->m_cgContent = content.add<engine::ui::CanvasGroup>();
    item->m_imgIcon = wf::image(content.child("Icon").rect({0.5f, 0.5f}, {128, 128}), "", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    item->m_imgBuffIcon =
        wf::image(content.child("BuffIcon").rect({1, 0}, {1, 0}, {1, 0}, {-8, 8}, {56, 56}), "", Style::kWhite);
    item->m_imgBuffIcon->setRaycastTarget(false);
    Node lock = content.child("Lock").rect({0.5f, 0.5f}, {72, 72});
    wf::image(lock, "ui_icon_lock", Style::kWhite)->setRaycastTarget(false);
    item->m_objLockPanel = lock.entity();
    item->m_objBlock = cellBlock(root);
});

WM_TEMPLATE(UIHouseCostumeLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIHouseCostumeLayoutGroupItem").rect({0.5f, 0.5f}, {kCell, kCell});
    auto* item = root.add<UIHouseCostumeLayoutGroupItem>();
    item->m_cgSelect = selectableCell(root, item);
    Node content = root.child("Content").fullScreen();
    // Here the content is kept as an entity, without a CanvasGroup, so it is switched on or off as
    // a whole instead of faded like the food cell's.
    item->m_objContent = content.entity();
    item->m_imgIcon = wf::image(content.child("Icon").rect({0.5f, 0.5f}, {136, 136}), "", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    // Made after the content so that it lies over it, and hung on root so that it stays when the
    // content is switched off.
    item->m_objBlock = cellBlock(root);
});
