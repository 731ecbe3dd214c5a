// The aquarium choice window with its aquarium cells in a sideways scroll
// view, and the send confirmation.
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
#include "game/ui/aquarium/UIFishFarmSelectWindow.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
constexpr int id(eString s) { return static_cast<int>(s); }
// Cell size in design units. The height also sizes the scroll view, which is kCellH + 32 = 552, so
// a taller cell makes the list taller with it.
constexpr float kCellW = 340;
constexpr float kCellH = 520;

using wf::bind;

using wf::icon;

// A panel over the cell's lower part: the state an aquarium is in.
Node statePanel(Node root, const char* name) {
    // Stretched along the cell's bottom edge: 340 - 48 = 292 wide, 112 high and 24 up. The four
    // states use this one rectangle, so two active at once would cover each other.
    Node p = root.child(name).rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, Style::kButtonHeight});
    // Hidden from the start, so a new cell shows no state until one of its panels is switched on.
    p.active(false);
    return p;
}
}  // namespace

// The cell is stacked from the top by fixed offsets: icon 104 to 248, count row 252 to 308,
// condition 310 to 382, state panel 384 to 496 of 520. Changing one height means moving what lies
// below it.
WM_TEMPLATE(UIFishFarmMapLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmMapLayoutGroupItem").rect({0.5f, 0.5f}, {kCellW, kCellH});
    auto* item = root.add<UIFishFarmMapLayoutGroupItem>();
    // The background takes no touches; inside the cell they are left to the move and buy buttons.
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    item->m_textName = wf::text(root.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-32, 108}), Style::kBodySize,
                                Style::kInk, TextAnchor::MiddleCenter);
    item->m_imgIcon = icon(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -104}, {144, 144}), "icon_aquarium_01");
    Node count = root.child("Count").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -252}, {-32, 56});
    // The icon ends 40 left of the middle and the number starts 24 left of it, which keeps a gap
    // of 16 however wide the row is.
    icon(count.child("Icon").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {-40, 0}, {48, 48}), "Engine/TropicalFish");
    item->m_textCount = wf::text(count.child("Value").rect({0.5f, 0}, {1, 1}, {0, 0.5f}, {-24, 0}, {0, 0}), Style::kBodySize,
                                 Style::kInk, TextAnchor::MiddleLeft);
    item->m_textCondition = wf::text(root.child("Condition").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -310}, {-32, 72}),
                                     Style::kSmallSize, Style::kShort, TextAnchor::MiddleCenter);

    Node cur = statePanel(root, "CurPanel");
    // A plain image with a check mark and no button: this state offers nothing to press.
    wf::image(cur, Style::kButtonSprite, Style::kNeutral, true)->setRaycastTarget(false);
    icon(cur.child("Icon").rect({0.5f, 0.5f}, {72, 72}), "ui_icon_check");
    item->m_objCurPanel = cur.entity();
    Node move = statePanel(root, "MovePanel");
    bind(wf::button(move.child("MoveButton").fullScreen(), Style::kSea, id(eString::Move)), item,
         &UIFishFarmMapLayoutGroupItem::onMove);
    item->m_objMovePanel = move.entity();
    Node buy = statePanel(root, "BuyPanel");
    bind(wf::button(buy.child("BuyButton").fullScreen(), Style::kAction, id(eString::Buy)), item,
         &UIFishFarmMapLayoutGroupItem::onBuy);
    // A child of the buy panel, 8 above its top edge, so it shows and hides together with the
    // button.
    item->m_textPrice = wf::text(buy.child("Price").rect({0, 1}, {1, 1}, {0.5f, 0}, {0, 8}, {0, 40}), Style::kSmallSize,
                                 Style::kInk, TextAnchor::MiddleCenter);
    item->m_objBuyPanel = buy.entity();
    Node lock = statePanel(root, "LockPanel");
    wf::image(lock, Style::kButtonSprite, Style::kNeutral, true)->setRaycastTarget(false);
    icon(lock.child("Icon").rect({0.5f, 0.5f}, {72, 72}), "ui_icon_lock");
    item->m_objLockPanel = lock.entity();
});

WM_TEMPLATE(UIFishFarmSelectWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmSelectWindow").fullScreen();
    auto* w = root.add<UIFishFarmSelectWindow>();
    wf::Parts parts = wf::titled(root, w, {1600, 880}, id(eString::FishFarm));
    const float top = Style::kTitleBarHeight + 16;
    Node desc = parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * Style::kPadding, 120});
    Node fish = desc.child("Fish").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 120});
    w->m_rectSkeleton = engine::ui::RectTransform::of(fish.entity());
    w->m_skeleton = icon(fish, "fish_sardine");
    w->m_textDescMap = wf::stringText(desc.child("DescMap").fullScreen(), id(eString::MsgSelectFishFarm), Style::kBodySize,
                                      Style::kInk, TextAnchor::MiddleCenter);
    // Shares the band with DescMap, but its left edge is moved in by 144: 120 for the fish and a
    // gap of 24. The right edge stays put, because the shift of 72 makes up for half of the lost
    // width.
    w->m_textDescSend = wf::stringText(desc.child("DescSend").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {72, 0}, {-144, 0}),
                                       id(eString::MsgSelectFishFarmSend), Style::kBodySize, Style::kInk,
                                       TextAnchor::MiddleCenter);
    Node view = parts.panel.child("ScrollView").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kPadding}, {-2 * Style::kPadding, kCellH + 32});
    w->m_rtScrollView = engine::ui::RectTransform::of(view.entity());
    Node viewport = view.child("Viewport").fullScreen();
    viewport.add<engine::ui::RectMask2D>();
    // Anchored and pivoted at the left with no width of its own, so whatever width it is given
    // extends to the right.
    Node content = viewport.child("Content").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setVertical(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* list = Cells::list<UIFishFarmMapLayoutGroup, engine::ui::HorizontalLayoutGroup>(
        content, UIFishFarmMapLayoutGroup::kSpacing, TextAnchor::MiddleLeft);
    // 16 above and below takes the view's 552 down to 520, exactly one cell height.
    list->m_layoutGroup->setPadding({16, 16, 16, 16});
    w->m_uiFishFarmMapLayoutGroup = list;
    wf::finish(parts, w);
});

WM_TEMPLATE(UISendAquariumWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UISendAquariumWindow").fullScreen();
    auto* w = root.add<UISendAquariumWindow>();
    wf::Parts parts = wf::titled(root, w, {1040, 640}, id(eString::ToAquarium));
    // The card builder lays out the fish cell with its name and price and hands back the three
    // parts, which the window keeps.
    const FishCell::Card card = FishCell::card(parts.panel);
    w->m_fishLayoutGroupItem = card.item;
    w->m_textName = card.name;
    w->m_textPrice = card.price;
    Node send = parts.panel.child("SendButton").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding},
                                                     {Style::kButtonWidth + 96, Style::kButtonHeight});
    w->m_btnSendAquarium = wf::button(send, Style::kSea, id(eString::ToAquarium));
    // The member is a smart reference while bind takes the bare pointer, hence get().
    bind(w->m_btnSendAquarium.get(), w, &UISendAquariumWindow::onSendAquarium);
    wf::finish(parts, w);
});
