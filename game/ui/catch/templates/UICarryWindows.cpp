// The hold window with its grid cell and information panel, and the sell
// confirmation, in the one window style.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/catch/UISellWindow.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// The text and button helpers take string ids as plain integers.
constexpr int id(eString s) { return static_cast<int>(s); }
// The cell size and the gap below set the grid's view, its content and its layout together. The
// insets inside a cell are fixed numbers and do not follow a change here.
constexpr float kCell = 152;
constexpr float kGap = 16;

using wf::bind;

}  // namespace

// Builds one cell of the hold from stacked layers: face, content, block and selection. The item
// keeps references to the content, block and selection layers so that it can switch them
// separately.
WM_TEMPLATE(UICarryFishLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UICarryFishLayoutGroupItem").rect({0.5f, 0.5f}, {kCell, kCell});
    auto* item = root.add<UICarryFishLayoutGroupItem>();
    wf::image(root.child("Face").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    Node content = root.child("Content").fullScreen();
    item->m_objContent = content.entity();
    // The anchors stretch, so the size is a difference from the cell: 152 - 32 = 120 wide and 152
    // - 56 = 96 high. Raised by 12, the icon spans 40 to 136 from the bottom, clear of the stars
    // at 8 to 36.
    item->m_fishIcon = wf::image(content.child("Icon").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 12}, {-32, -56}),
                                 "fish_sardine", Style::kWhite);
    // The icon, block, lock and highlight let presses through, leaving the face to receive them
    // for the button on the root.
    item->m_fishIcon->setRaycastTarget(false);
    item->m_imgStars =
        FishCell::stars(content.child("Stars").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 28}), 28, TextAnchor::MiddleCenter);
    Node block = root.child("Block").fullScreen();
    wf::image(block, Style::kCellSprite, Style::kNeutral, true)->setRaycastTarget(false);
    wf::image(block.child("Lock").rect({0.5f, 0.5f}, {64, 64}), "ui_icon_lock", Style::kWhite)->setRaycastTarget(false);
    item->m_objBlock = block.entity();
    Node highlight = root.child("Select").fullScreen();
    // At an alpha of 0.35 the tint lets the fish show through; the CanvasGroup added next can fade
    // the whole layer on top of that.
    wf::image(highlight, Style::kCellSprite, engine::Color{Style::kAction.r, Style::kAction.g, Style::kAction.b, 0.35f}, true)
        ->setRaycastTarget(false);
    item->m_cgSelect = highlight.add<engine::ui::CanvasGroup>();
    item->m_cgSelect->setBlocksRaycasts(false);
    bind(root.add<engine::ui::Button>(), item, &UICarryFishLayoutGroupItem::onClick);
});

// Builds two panels over the same area: Active with the grid, the selected fish and the sale
// buttons, and Empty for a hold without fish. The window holds both so it can swap them.
WM_TEMPLATE(UICarryWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UICarryWindow").fullScreen();
    auto* w = root.add<UICarryWindow>();
    wf::Parts parts = wf::titled(root, w, {1600, 880}, id(eString::FishHold));
    // Distance from the panel's upper edge to the content. It is used negated, since positions
    // anchored to the top run downward as negative values.
    const float top = Style::kTitleBarHeight + Style::kPadding;

    Node active = parts.panel.child("Active").fullScreen();
    w->m_objActivePanel = active.entity();
    // Left: the grid in a vertical scroll view, three cells a row.
    const float gridWidth = 3 * kCell + 2 * kGap + 2 * kGap;
    // The width is three cells, two gaps between them and one on either side: 456 + 32 + 32 = 520.
    // The height is four rows counted the same way: 608 + 48 + 32 = 688.
    Node view = active.child("Grid").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding, -top},
                                          {gridWidth, 4 * kCell + 3 * kGap + 2 * kGap});
    wf::image(view, Style::kCellSprite, Style::kSky, true);
    Node viewport = view.child("Viewport").fullScreen();
    // Clips rows scrolled beyond the view.
    viewport.add<engine::ui::RectMask2D>();
    // Starts at 4 * 152 + 5 * 16 = 688, the height of the view, so four rows fit without
    // scrolling. The pivot lies on the top edge, so added height extends downward and the first
    // row keeps its place.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4 * kCell + 5 * kGap});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* grid = content.add<engine::ui::GridLayoutGroup>();
    grid->setCellSize({kCell, kCell});
    grid->setSpacing({kGap, kGap});
    grid->setPadding({kGap, kGap, kGap, kGap});
    // Must stay equal to the three cells counted in gridWidth, or the columns no longer fill the
    // view.
    grid->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto* list = content.add<UICarryFishLayoutGroup>();
    list->m_layoutGroup = grid;
    // The path of the cell template registered above, from which the list makes its items.
    list->m_itemPrefabs = {UICarryFishLayoutGroup::kItemPath};
    w->m_uiCarryFishLayoutGroup = list;

    // Right: the selected fish.
    const float infoX = Style::kPadding * 2 + gridWidth;
    // infoX leaves a padding on both sides of the grid. The negative width takes that and a right
    // padding off the parent: in a panel 1600 wide, 1600 - (520 + 2 paddings) - 1 padding = 1080
    // less three paddings.
    Node infoNode = active.child("Info").rect({0, 1}, {1, 1}, {0, 1}, {infoX, -top}, {-infoX - Style::kPadding, 472});
    auto* info = infoNode.add<UICarryFishInfo>();
    Node infoContent = infoNode.child("Content").fullScreen();
    // A child holds the visible part, so it can be hidden while the entity carrying
    // UICarryFishInfo stays active.
    info->m_objContent = infoContent.entity();
    wf::image(infoContent, Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    Node picture = infoContent.child("Picture").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding, -Style::kPadding}, {320, 320});
    info->m_rectSkeleton = engine::ui::RectTransform::of(picture.entity());
    info->m_imgFish = wf::image(picture, "fish_sardine", Style::kWhite);
    info->m_imgFish->setRaycastTarget(false);
    const float textX = Style::kPadding * 2 + 320;
    // Sits beside the picture and shares its height of 320. The rows inside are placed by hand
    // from the top: name 0 to 120, grade 128 to 176, price 200 to 264. A taller row means moving
    // those below it.
    Node column = infoContent.child("Column").rect({0, 1}, {1, 1}, {0, 1}, {textX, -Style::kPadding}, {-textX - Style::kPadding, 320});
    info->m_textName = wf::text(column.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}), Style::kTitleSize,
                                Style::kInk, TextAnchor::MiddleLeft);
    Node gradeRow = column.child("Grade").rect({0, 1}, {0, 1}, {0, 1}, {0, -128}, {240, 48});
    auto* grade = gradeRow.add<UIGrade>();
    grade->m_icons = FishCell::stars(gradeRow, 44, TextAnchor::MiddleLeft);
    info->m_uiGrade = grade;
    Node priceRow = column.child("Price").rect({0, 1}, {1, 1}, {0, 1}, {0, -200}, {0, 64});
    wf::image(priceRow.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "icon_item_gold", Style::kWhite)
        ->setRaycastTarget(false);
    info->m_textPrice = wf::text(priceRow.child("Value").rect({0, 0}, {1, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0},
                                                              {-(Style::kIconSmall + 16), 0}),
                                 Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // The send row: the aquarium's fish over its slots, and the button.
    Node send = infoContent.child("Send").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kPadding}, {-2 * Style::kPadding, Style::kButtonHeight});
    // This row hangs from the bottom of a box 472 high, while the picture ends one padding and 320
    // from the top. Two paddings and the button height therefore have to fit in the remaining 152.
    wf::image(send.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "icon_aquarium_01", Style::kWhite)
        ->setRaycastTarget(false);
    info->m_textFishFarmCount = wf::text(send.child("Count").rect({0, 0}, {0, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0}, {160, 0}),
                                         Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    Node sendButton = send.child("SendButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {Style::kButtonWidth + 96, Style::kButtonHeight});
    // Bound to the information panel, which knows the selected fish, and not to the window like
    // the sale buttons.
    bind(wf::button(sendButton, Style::kSea, id(eString::ToAquarium)), info, &UICarryFishInfo::onSendFishFarm);
    w->m_uiCarryFishInfo = info;

    // Bottom right: the count and the sale buttons, the main action last.
    Node footer = active.child("Footer").rect({0, 0}, {1, 0}, {0, 0}, {infoX, Style::kPadding}, {-infoX - Style::kPadding, Style::kButtonHeight + 104});
    // The footer is 104 higher than a button: 72 for this row and 32 of space above the buttons.
    Node totals = footer.child("Totals").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 72});
    wf::image(totals.child("HoldIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "ui_icon_hold", Style::kWhite)
        ->setRaycastTarget(false);
    w->m_textCarryCount = wf::text(totals.child("Count").rect({0, 0}, {0, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0}, {200, 0}),
                                   Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // The row is laid out by fixed offsets after the hold icon's width: the count covers 16 to
    // 216, this label 240 to 400, and the gold icon begins at 416. Widening one means shifting
    // those to its right.
    wf::stringText(totals.child("TotalLabel").rect({0, 0}, {0, 1}, {0, 0.5f}, {Style::kIconSmall + 240, 0}, {160, 0}),
                   id(eString::Total), Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleRight);
    wf::image(totals.child("GoldIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {Style::kIconSmall + 416, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "icon_item_gold", Style::kWhite)
        ->setRaycastTarget(false);
    // Where the gold icon ends, two icon widths and 416 along, plus a gap of 16. The price takes
    // the rest of the row.
    const float priceX = 2 * Style::kIconSmall + 432;
    w->m_textAllPrice = wf::text(totals.child("AllPrice").rect({0, 0}, {1, 1}, {0, 0.5f}, {priceX, 0}, {-priceX, 0}),
                                 Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // Anchored to the right edge and moved left by one button width and 32, which leaves a gap of
    // 32 before the Sell button.
    Node sellAll = footer.child("SellAllButton").rect({1, 0}, {1, 0}, {1, 0}, {-Style::kButtonWidth - 32, 0}, {Style::kButtonWidth, Style::kButtonHeight});
    bind(wf::button(sellAll, Style::kSuccess, id(eString::SellAll)), w, &UICarryWindow::onSellAll);
    Node sell = footer.child("SellButton").rect({1, 0}, {1, 0}, {1, 0}, {0, 0}, {Style::kButtonWidth, Style::kButtonHeight});
    bind(wf::button(sell, Style::kAction, id(eString::Sell)), w, &UICarryWindow::onSell);

    Node empty = parts.panel.child("Empty").fullScreen();
    w->m_objEmptyPanel = empty.entity();
    // The three parts are balanced around the centre: the icon covers 0 to 160 above it, the text
    // 12 to 84 below, and the count 96 to 160 below.
    wf::image(empty.child("Icon").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {160, 160}), "ui_icon_hold", Style::kWhite)
        ->setRaycastTarget(false);
    wf::stringText(empty.child("Desc").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -48}, {1200, 72}),
                   id(eString::FishnetEmpty), Style::kBodySize, Style::kInkSoft, TextAnchor::MiddleCenter);
    // A second count label is needed because the first belongs to the Active panel and disappears
    // with it.
    w->m_textCarryCount2 = wf::text(empty.child("Count").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -128}, {400, 64}),
                                    Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    // The window starts on the Active panel; leaving both active would draw them over each other.
    empty.active(false);
    wf::finish(parts, w);
});

WM_TEMPLATE(UISellWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UISellWindow").fullScreen();
    auto* w = root.add<UISellWindow>();
    wf::Parts parts = wf::titled(root, w, {1040, 680}, id(eString::AskSellFish));
    // Builds the picture, name and price together and returns the three references that
    // UISellWindow::awake checks and initialize fills.
    const FishCell::Card card = FishCell::card(parts.panel);
    w->m_fishLayoutGroupItem = card.item;
    w->m_textName = card.name;
    w->m_textPrice = card.price;
    // Places a button by the offset of its centre. At -208 and 208 the centres are 416 apart and a
    // button is kButtonWidth + 64 wide, so the two stay separate while kButtonWidth is below 352.
    auto bottom = [&](const char* name, float xPos) {
        return parts.panel.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {xPos, Style::kPadding},
                                            {Style::kButtonWidth + 64, Style::kButtonHeight});
    };
    bind(wf::button(bottom("MoveButton", -208), Style::kSea, id(eString::ToAquarium)), w, &UISellWindow::onOpenFishFarmSelect);
    bind(wf::button(bottom("YesButton", 208), Style::kAction, id(eString::Sell)), w, &UISellWindow::onYes);
    wf::finish(parts, w);
});
