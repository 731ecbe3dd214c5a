// The map window at 1920 x 1080: the island's strip under the title bar,
// then the fishing maps two to a row in a vertical scroll view. A map cell
// shows its picture with its small icon, its name along the top and, at
// the bottom, what the player can do there: sail, "you are here", or the
// fish that opens it.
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
#include "engine/world/Material.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"
#include "game/ui/map/UIMapGridLayoutGroup.h"
#include "game/ui/map/UIMapLandLayoutGroupItem.h"
#include "game/ui/map/UIMapLayoutGroup.h"
#include "game/ui/map/UIMapScroll.h"
#include "game/ui/map/UIMapWindow.h"
#include "game/ui/map/templates/MapTemplates.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

constexpr int id(eString s) { return static_cast<int>(s); }

// Makes a node tappable. T needs an onClick() method; the handler keeps a Ref and tests it at each
// tap, so a tap that finds the Ref empty does nothing.
template <class T>
void bindClick(Node node, T* target) {
    node.add<engine::ui::Button>()->onClick([r = engine::Ref<T>(target)] {
        if (r) r->onClick();
    });
}

// A pill with a label, drawn only: the whole cell takes the tap.
engine::Entity* pill(Node parent, const char* name, engine::Color color, eString label, engine::Vector2 size) {
    // Anchor and pivot are both the parent's bottom right corner, so the negative x and positive y
    // move the pill inwards by two grid steps whatever its size.
    Node p = parent.child(name).rect({1, 0}, {1, 0}, {1, 0}, {-Style::kGrid * 2, Style::kGrid * 2}, size);
    wf::image(p, Style::kButtonSprite, color, true)->setRaycastTarget(false);
    // The label stretches with the pill and gives up two grid steps of width, one on each side.
    auto* t = wf::stringText(p.child("Label").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * Style::kGrid, 0}),
                             id(label), Style::kSmallSize, Style::kWhite, TextAnchor::MiddleCenter);
    t->setFont(Style::kFontBold);
    t->setWrap(false);
    return p.entity();
}

}  // namespace

namespace MapTemplates {

std::shared_ptr<engine::Material> grayMaterial() { return engine::Material::named("UIGray", "UI/Gray"); }

}  // namespace MapTemplates

WM_TEMPLATE(UIMapLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    using namespace MapTemplates;
    // A cell is (1400 - 24) / 2 = 688 wide, so two cells and the gap between them fill a row
    // exactly. In its height of 344 the centred picture of 152 takes 96 to 248, clear of the name
    // strip, which starts at 280.
    Node root = b.root("UIMapLayoutGroupItem").rect({0.5f, 0.5f}, {kCellWidth, kCellHeight});
    auto* item = root.add<UIMapLayoutGroupItem>();
    wf::image(root.child("Face").fullScreen(), Style::kCellSprite, Style::kSky, true);
    // The button sits on the root, so the whole cell is one tap target and the parts drawn over it
    // switch their raycasts off.
    bindClick(root, item);

    // The picture, centred; a map still to come lifts it over its label.
    item->m_imgMapIcon = wf::image(root.child("Icon").rect({0.5f, 0.5f}, {kIconSize, kIconSize}), "icon_map_sunnycove",
                                   Style::kWhite);
    item->m_imgMapIcon->setRaycastTarget(false);
    // The picture is built without the gray material; the item only keeps it at hand.
    item->m_matGray = grayMaterial();

    // The name along the top, the small icon at its start.
    Node name = root.child("NamePanel").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kNameHeight});
    // The strip uses the deep sea colour with its own alpha of 0.85, so the cell face shows
    // through a little.
    wf::image(name, Style::kCellSprite, {Style::kSeaDeep.r, Style::kSeaDeep.g, Style::kSeaDeep.b, 0.85f}, true)
        ->setRaycastTarget(false);
    item->m_objNamePanel = name.entity();
    // Taking 48 off both sides leaves 592 of the 688 for the name. The room is needed only at the
    // left, for the small icon, but taking it on both sides keeps the name centred in the cell.
    item->m_textName = wf::text(name.child("Name").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * kMiniSize, 0}),
                                Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_textName->setFont(Style::kFontBold);
    item->m_textName->setWrap(false);
    // This icon hangs from the cell's top left corner, not from the name strip, so hiding the
    // strip would not hide it. The offset of (64 - 48) / 2 = 8 down centres it in the strip's
    // height.
    item->m_imgMapMiniIcon = wf::image(
        root.child("MiniIcon").rect({0, 1}, {0, 1}, {0, 1}, {Style::kGrid, -(kNameHeight - kMiniSize) / 2},
                                    {kMiniSize, kMiniSize}),
        "icon_map_sunnycove_mini", Style::kWhite);
    item->m_imgMapMiniIcon->setRaycastTarget(false);

    // The label shares the bottom of the cell with the two pills and the condition panel. They
    // overlap there, so the cell reads well only with one of them active.
    Node soon = root.child("CommingSoonText").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kGrid * 3}, {-4 * Style::kGrid, 64});
    auto* soonText = wf::stringText(soon, id(eString::ComingSoon), Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    soonText->setFont(Style::kFontBold);
    soonText->setWrap(false);
    item->m_objCommingSoonText = soon.entity();

    // Both pills get the same corner and size, so one covers the other if both are active.
    item->m_objMovePanel = pill(root, "MovePanel", Style::kAction, eString::SetSail, {kPillWidth, kPillHeight});
    item->m_objCurPanel = pill(root, "CurPanel", Style::kSuccess, eString::YouAreHere, {kPillWidth, kPillHeight});

    // The fish that opens the map, with the sentence that names both.
    Node open = root.child("OpenConditionPanel")
                    .rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kGrid}, {-2 * Style::kGrid, kConditionHeight});
    wf::image(open, Style::kCellSprite, {1, 1, 1, 0.92f}, true)->setRaycastTarget(false);
    // The fish is a square with one grid step free above and below it: with a kGrid of 8 that is
    // 88 - 16 = 72.
    const float fish = kConditionHeight - 2 * Style::kGrid;
    item->m_uiFishLayoutGroupItem =
        FishCell::build(open.child("Fish").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {Style::kGrid, 0}, {fish, fish}), 16);
    // The fish starts one grid step in, so the text begins two steps after its right edge. The
    // text's width gives up textX and two more steps, which become the right margin.
    const float textX = fish + 3 * Style::kGrid;
    item->m_textOpenCondition =
        wf::text(open.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {textX, 0}, {-textX - 2 * Style::kGrid, 0}),
                 Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    // The condition is a whole sentence, so unlike the names and pill labels it may run over
    // several lines.
    item->m_textOpenCondition->setWrap(true);
    item->m_objOpenConditionPanel = open.entity();
});

WM_TEMPLATE(UIMapGridLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    using namespace MapTemplates;
    // One row of the outer list, as wide as two cells and the gap. It holds a list of its own, so
    // the window's grid is a vertical list of horizontal lists.
    Node root = b.root("UIMapGridLayoutGroupItem").rect({0.5f, 0.5f}, {kRowWidth, kCellHeight});
    auto* item = root.add<UIMapGridLayoutGroupItem>();
    Node maps = root.child("Maps").fullScreen();
    auto* row = maps.add<engine::ui::HorizontalLayoutGroup>();
    row->setSpacing(kGap);
    // Left alignment keeps a lone cell in the left column, under the first cell of the rows above,
    // where centring would put it between the columns.
    row->setChildAlignment(TextAnchor::MiddleLeft);
    auto* list = maps.add<UIMapLayoutGroup>();
    // The list needs both the layout that places its cells and the template path they are made
    // from; they are set here, before the row is used.
    list->m_layoutGroup = row;
    list->m_itemPrefabs = {UIMapLayoutGroup::kItemPath};
    item->m_mapLayoutGroup = list;
});

WM_TEMPLATE(UIMapWindow::kPath, [](engine::TemplateBuilder& b) {
    using namespace MapTemplates;
    Node root = b.root("UIMapWindow").fullScreen();
    auto* w = root.add<UIMapWindow>();
    wf::Options o;
    o.panelSize = {kPanelWidth, kPanelHeight};
    o.titleStringId = id(eString::SeaMap);
    o.closeButton = true;
    // The frame comes first because the land strip and the scroll view are children of the panel
    // it returns.
    wf::Parts parts = wf::build(root, w, o);
    // Offsets are measured down from the panel's top edge, so they are negated where they are used
    // as y positions.
    const float top = Style::kTitleBarHeight + kGap;

    // The island: where the player is, or the way home.
    Node land = parts.panel.child("Land").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {kRowWidth, kLandHeight});
    auto* landItem = land.add<UIMapLandLayoutGroupItem>();
    wf::image(land.child("Face").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    // The whole strip takes the tap, as a map cell does, and its pills are only drawn.
    bindClick(land, landItem);
    wf::image(land.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {2 * Style::kGrid, 0}, {Style::kIcon, Style::kIcon}),
              "ui_icon_land", Style::kWhite)
        ->setRaycastTarget(false);
    // The icon starts two grid steps in, so the name begins three steps after it. At the right the
    // name gives up the pill's 256 and four steps: two are the pill's own inset and two the space
    // between them.
    const float nameX = Style::kIcon + 5 * Style::kGrid;
    auto* landName = wf::stringText(
        land.child("Name").rect({0, 0}, {1, 1}, {0, 0.5f}, {nameX, 0}, {-nameX - kPillWidth - 4 * Style::kGrid, 0}),
        10501, Style::kTitleSize, Style::kInk, TextAnchor::MiddleLeft);
    landName->setFont(Style::kFontBold);
    landName->setWrap(false);
    landItem->m_objMovePanel = pill(land, "MovePanel", Style::kAction, eString::SetSail, {kPillWidth, kPillHeight});
    landItem->m_objCurPanel = pill(land, "CurPanel", Style::kSuccess, eString::YouAreHere, {kPillWidth, kPillHeight});
    w->m_uiMapLandLayoutGroupItem = landItem;

    // The maps, in a scroll view under the island.
    const float listTop = top + kLandHeight + kGap;
    Node view = parts.panel.child("Maps").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -listTop},
                                               {kRowWidth, kPanelHeight - listTop - kGap});
    Node viewport = view.child("Viewport").fullScreen();
    // The mask clips rows that are scrolled out of the viewport; without it they would be drawn
    // over the island's strip.
    viewport.add<engine::ui::RectMask2D>();
    // The content is pinned to the viewport's top edge with its pivot there, so added height
    // extends it downwards and the first row stays in place. It starts one row high.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kCellHeight});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    // Rows are exactly as wide as the view, so there is nothing to scroll sideways.
    scroll->setHorizontal(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* rows = content.add<engine::ui::VerticalLayoutGroup>();
    rows->setSpacing(kGap);
    rows->setChildAlignment(TextAnchor::UpperCenter);
    // The grid shares the content node with the layout, which makes its rows children of the node
    // that scrolls.
    auto* grid = content.add<UIMapGridLayoutGroup>();
    grid->m_layoutGroup = rows;
    grid->m_itemPrefabs = {UIMapGridLayoutGroup::kItemPath};
    w->m_mapGridLayoutGroup = grid;
    // The frame is finished last, once the window has its parts and its references to them.
    wf::finish(parts, w);
});

// A map as one row of the recycling scroller: picture, name, and at the
// right what the player can do there.
WM_TEMPLATE(UIMapScrollCellView::kPath, [](engine::TemplateBuilder& b) {
    using namespace MapTemplates;
    // The height is the same constant that the controller's scroller is built around, so the
    // template and the cell size change together.
    Node root = b.root("UIMapScrollCellView").rect({0.5f, 1}, {kRowWidth, UIMapScrollController::kCellSize});
    auto* cell = root.add<UIMapScrollCellView>();
    // The face is one grid step shorter than the row and centred, which leaves half a step above
    // and below. Rows that touch therefore still show a full step between their faces.
    wf::image(root.child("Face").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -Style::kGrid}), Style::kCellSprite,
              Style::kSky, true);
    root.add<engine::ui::Button>()->onClick([r = engine::Ref<UIMapScrollCellView>(cell)] {
        if (r) r->onClick();
    });
    // This is the height of the face, not of the row; the picture, fish and condition panel are
    // sized from it so that they stay inside the face.
    const float h = UIMapScrollController::kCellSize - Style::kGrid;
    // The picture sits in a holder, so a map to come can lift it within the row.
    Node holder = root.child("Picture").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {2 * Style::kGrid, 0}, {h, h});
    cell->m_imgMapIcon = wf::image(holder.child("Icon").rect({0.5f, 0.5f}, {h - 16, h - 16}), "icon_map_sunnycove",
                                   Style::kWhite);
    cell->m_imgMapIcon->setRaycastTarget(false);
    // The picture starts two grid steps in and is h wide, so the name begins two steps after it.
    const float nameX = h + 4 * Style::kGrid;
    const float nameWidth = 448;  // the longest map name of the 17 languages, bold
    cell->m_textName = wf::text(root.child("Name").rect({0, 0}, {0, 1}, {0, 0.5f}, {nameX, 0}, {nameWidth, 0}),
                                Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    cell->m_textName->setFont(Style::kFontBold);
    cell->m_textName->setWrap(false);
    // The label takes the same size and right margin as the pills, since it stands in for them.
    Node soon = root.child("CommingSoonText").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-2 * Style::kGrid, 0}, {kPillWidth, kPillHeight});
    auto* soonText = wf::stringText(soon, id(eString::ComingSoon), Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
    soonText->setFont(Style::kFontBold);
    soonText->setWrap(false);
    cell->m_objCommingSoonText = soon.entity();
    auto rowPill = [&](const char* name, engine::Color color, eString label) {
        engine::Entity* p = pill(root, name, color, label, {kPillWidth, kPillHeight});
        // pill() places its result for a tall cell, so the position is set again to centre it in
        // the row. The offset is (h - 72) / 2 plus half a grid step for the space under the face.
        // As h is 100 less one step, the steps cancel out and y is 14, the same as (100 - 72) / 2.
        engine::ui::RectTransform::of(p)->setAnchoredPosition({-2 * Style::kGrid, (h - kPillHeight) / 2 + Style::kGrid / 2});
        return p;
    };
    cell->m_objMovePanel = rowPill("MovePanel", Style::kAction, eString::SetSail);
    cell->m_objCurPanel = rowPill("CurPanel", Style::kSuccess, eString::YouAreHere);
    // The panel runs from two grid steps after the name's fixed width to the pills' right margin,
    // so it covers the place where they stand. With a kGrid of 8, nameX is 124, openX is 588 and
    // the panel is 796 wide.
    const float openX = nameX + nameWidth + 2 * Style::kGrid;
    Node open = root.child("OpenConditionPanel")
                    .rect({0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {openX, 0}, {-openX - 2 * Style::kGrid, h - 2 * Style::kGrid});
    // The fish is a square of the panel's full height and starts at its left edge, so textX adds
    // only the space after it.
    const float fish = h - 2 * Style::kGrid;
    cell->m_uiFishLayoutGroupItem = FishCell::build(open.child("Fish").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {fish, fish}), 12);
    const float textX = fish + 2 * Style::kGrid;
    // The text box is 8 taller than the panel, 4 above and 4 below, which gives wrapped lines a
    // little more room.
    cell->m_textOpenCondition =
        wf::text(open.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {textX, 0}, {-textX, 8}), Style::kSmallSize,
                 Style::kInk, TextAnchor::MiddleLeft);
    cell->m_textOpenCondition->setWrap(true);
    cell->m_objOpenConditionPanel = open.entity();
});
