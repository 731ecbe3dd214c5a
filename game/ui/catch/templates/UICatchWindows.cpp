// The success, bait-tip and fish-info windows in the one window style.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/catch/UIBaitTipWindow.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/catch/UIObserveMapWindow.h"
#include "game/ui/catch/UISuccessWindow.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"
#include "game/ui/map/UIMapMiniLayoutGroupItem.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// The window-frame helpers take string ids as plain ints, so the scoped key is cast here once
// instead of at each call.
constexpr int id(eString s) { return static_cast<int>(s); }

using wf::bind;

// A label over a value, left-aligned in a row of the info column.
engine::ui::Text* labelledValue(Node parent, const char* name, float y, int labelId, const char* icon) {
    // The row hangs from the top of the parent and spans its width, so y is negative and counts
    // downward: -184 puts the row's top edge 184 units below the column's top. Only the value text
    // is returned, for the window to fill at run time; icon and label are fixed here.
    Node row = parent.child(name).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 72});
    wf::image(row.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
              icon, Style::kWhite)
        ->setRaycastTarget(false);
    wf::stringText(row.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0}, {176, 0}), labelId,
                   Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    // Left edge of the value: the small icon, a gap of 16, the 176-wide label and another 16. The
    // same x is taken off the stretched width, so the value ends at the row's right edge however
    // wide the column is.
    const float x = Style::kIconSmall + 16 + 176 + 16;
    return wf::text(row.child("Value").rect({0, 0}, {1, 1}, {0, 0.5f}, {x, 0}, {-x, 0}), Style::kBodySize, Style::kInk,
                    TextAnchor::MiddleLeft);
}

}  // namespace

// The templates below share one order: root node, window component, frame, content, then finish.
// The component is added before the content because the frame helpers and button bindings need its
// pointer, and its fields are filled while the nodes are made.
WM_TEMPLATE(UISuccessWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UISuccessWindow").fullScreen();
    auto* w = root.add<UISuccessWindow>();
    wf::Options o;
    o.panelSize = {1200, 760};
    o.titleStringId = id(eString::Success);
    wf::Parts parts = wf::build(root, w, o);
    // Distance from the panel's top edge down to the first content, clear of the title bar. It is
    // used negated, as offsets from a top anchor grow upward.
    const float top = Style::kTitleBarHeight + Style::kPadding;

    Node fish = parts.panel.child("Fish").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding * 2, -top}, {400, 400});
    w->m_fishLayoutGroupItem = FishCell::build(fish, 48, false);
    // In the picture's top-right corner.
    Node tip = parts.panel.child("TipButton")
                   .rect({0, 1}, {0, 1}, {0.5f, 0.5f}, {Style::kPadding * 2 + 400 - 56, -top - 56}, {88, 88});
    // The button is 88 wide with its centre 56 in from the picture's top and right edges. Half of
    // 88 is 44, so a margin of 12 stays on both sides.
    wf::image(tip, Style::kButtonSprite, Style::kSky, true);
    // The glyph is kept out of hit testing, which leaves the larger button image beneath it to
    // take the tap.
    wf::image(tip.child("Icon").rect({0.5f, 0.5f}, {56, 56}), "ui_icon_tip", Style::kWhite)->setRaycastTarget(false);
    bind(tip.add<engine::ui::Button>(), w, &UISuccessWindow::onOpenBaitTipWindow);
    w->m_objTipButton = tip.entity();

    // The info column starts after the 400-wide picture with a double padding on either side of
    // it. Its width below subtracts infoX and one more double padding, so with padding p a
    // 1200-wide panel leaves 800 - 6p for the column.
    const float infoX = Style::kPadding * 2 + 400 + Style::kPadding * 2;
    Node info = parts.panel.child("Info").rect({0, 1}, {1, 1}, {0, 1}, {infoX, -top}, {-infoX - Style::kPadding * 2, 400});
    // Two lines for the longest names.
    w->m_textName = wf::text(info.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 144}), Style::kTitleSize,
                             Style::kInk, TextAnchor::MiddleLeft);
    // The name fills the first 144 units of the column. This row covers 184 to 256 and the next
    // 280 to 352, so both stay inside the 400-high column; a taller name needs both offsets moved.
    w->m_textPrice = labelledValue(info, "Price", -184, id(eString::Price), "icon_item_gold");
    w->m_textExpCount = labelledValue(info, "Exp", -280, id(eString::Exp), "ui_icon_exp");

    // Places a button on the panel's bottom edge, with x as the offset of its centre from the
    // panel's middle. The calls use -208 and 208, so the pair stays symmetrical and the gap
    // between them is 416 less one button width.
    auto bottom = [&](const char* name, float x) {
        return parts.panel.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, Style::kPadding},
                                            {Style::kButtonWidth + 64, Style::kButtonHeight});
    };
    Node useBait = bottom("UseBaitButton", -208);
    bind(wf::button(useBait, Style::kSuccess, id(eString::UseAsBait)), w, &UISuccessWindow::onUseBait);
    w->m_rectUseBaitButton = useBait->transformAs<engine::ui::RectTransform>();
    Node carry = bottom("CarryButton", 208);
    bind(wf::button(carry, Style::kAction, id(eString::Keep)), w, &UISuccessWindow::onCarray);
    w->m_rectCarryButton = carry->transformAs<engine::ui::RectTransform>();
    // Runs after the content and the window's fields are in place, as in the other templates here;
    // add new nodes above it.
    wf::finish(parts, w);
});

WM_TEMPLATE(UIBaitTipWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIBaitTipWindow").fullScreen();
    auto* w = root.add<UIBaitTipWindow>();
    wf::Parts parts = wf::titled(root, w, {1280, 680}, id(eString::BaitTip));
    const float top = Style::kTitleBarHeight + Style::kPadding;
    // Centred and stretched, so the extra 32 taken off the width gives 16 more on each side than
    // the padding alone.
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * Style::kPadding - 32, 112}),
                         Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    // Two rows of eight hold the largest grade of the tables.
    Node list = parts.panel.child("List").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kPadding}, {-2 * Style::kPadding, 320});
    // With grid unit g, eight columns need 8 * 128 + 7 * 2g + 6g = 1024 + 20g across, and two rows
    // need 256 + 8g. The 320-high list therefore holds both rows as long as g is at most 8.
    auto* layout = list.add<engine::ui::GridLayoutGroup>();
    layout->setCellSize({128, 128});
    layout->setSpacing({Style::kGrid * 2, Style::kGrid * 2});
    // The ninth cell starts the second row. A seventeenth would start a third, and three rows of
    // 128 are already 384, more than the list's height.
    layout->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 8);
    layout->setPadding({Style::kGrid * 3, Style::kGrid * 3, Style::kGrid * 3, Style::kGrid * 3});
    layout->setChildAlignment(TextAnchor::MiddleCenter);
    // The group sits on the same node as the grid and is given both the layout and the path of its
    // cell template. No cells are made here; the template only says which kind to use.
    auto* group = list.add<UIBaitTipLayoutGroup>();
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {FishCell::kItemPath};
    w->m_uiBaitTipLayoutGroup = group;
    wf::finish(parts, w);
});

WM_TEMPLATE(UIFishInfoWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishInfoWindow").fullScreen();
    auto* w = root.add<UIFishInfoWindow>();
    wf::Parts parts = wf::titled(root, w, {1280, 720}, id(eString::FishInfo));
    const float top = Style::kTitleBarHeight + Style::kPadding;
    Node fish = parts.panel.child("Fish").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding * 2, -top}, {360, 360});
    w->m_fishLayoutGroupItem = FishCell::build(fish, 44, false);
    const float infoX = Style::kPadding * 2 + 360 + Style::kPadding * 2;
    // From the top of the column: name 0 to 80, description 96 to 272, price 288 to 360, habitat
    // from 384. Changing the height of one row means shifting those under it.
    Node info = parts.panel.child("Info").rect({0, 1}, {1, 1}, {0, 1}, {infoX, -top}, {-infoX - Style::kPadding * 2, 520});
    w->m_textName = wf::text(info.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}), Style::kTitleSize,
                             Style::kInk, TextAnchor::MiddleLeft);
    w->m_textDesc = wf::text(info.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -96}, {0, 176}), Style::kSmallSize,
                             Style::kInkSoft, TextAnchor::UpperLeft);
    w->m_textPrice = labelledValue(info, "Price", -288, id(eString::Price), "icon_item_gold");
    // Built by hand instead of through labelledValue, because the value is a row of map pictures
    // and needs the height of a full icon plus 16.
    Node habitat = info.child("Habitat").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -384}, {0, Style::kIcon + 16});
    wf::image(habitat.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "ui_icon_map", Style::kWhite)
        ->setRaycastTarget(false);
    wf::stringText(habitat.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0}, {176, 0}),
                   id(eString::Habitat), Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    // The same sum as x in labelledValue, so the maps line up with the price above. Change the two
    // together.
    const float listX = Style::kIconSmall + 16 + 176 + 16;
    Node maps = habitat.child("Maps").rect({0, 0}, {1, 1}, {0, 0.5f}, {listX, 0}, {-listX, 0});
    auto* layout = maps.add<engine::ui::HorizontalLayoutGroup>();
    layout->setSpacing(Style::kGrid * 2);
    layout->setChildAlignment(TextAnchor::MiddleLeft);
    // As with the bait list, the group gets its layout and item template here and the window keeps
    // the group to fill it.
    auto* group = maps.add<UIGameLayoutGroup>();
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {UIMapMiniLayoutGroupItem::kPath};
    w->m_mapMiniLayoutGroup = group;
    wf::finish(parts, w);
});

// A window with no panel, only dark bars top and bottom while the camera travels; bottom is the lower bar.
static wf::Parts letterbox(Node root, UIGameWindow* w, Node& bottom) {
    // The frame is still built, with a zero-sized panel and neither backdrop nor panel image,
    // because the caller needs the parts for finish.
    wf::Options o;
    o.backdrop = false;
    o.panelImage = false;
    o.panelSize = {0, 0};
    wf::Parts parts = wf::build(root, w, o);
    const engine::Color bar{Style::kInk.r, Style::kInk.g, Style::kInk.b, 0.85f};
    // The bars hang on the root and not on the panel: stretched across a zero-sized panel they
    // would have no width.
    wf::image(root.child("TopBar").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 112}), Style::kBlockSprite, bar)
        ->setRaycastTarget(false);
    // Handed back through the reference, so a caller can put controls on the lower bar. The
    // caller's node is empty until this line has run.
    bottom = root.child("BottomBar").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 112});
    wf::image(bottom, Style::kBlockSprite, bar)->setRaycastTarget(false);
    return parts;
}

// The fly-over: no panel, only bars top and bottom while the camera travels.
WM_TEMPLATE(UIObserveMapWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIObserveMapWindow").fullScreen();
    auto* w = root.add<UIObserveMapWindow>();
    Node bottom;
    wf::Parts parts = letterbox(root, w, bottom);
    wf::finish(parts, w);
});

WM_TEMPLATE(UIObserveSummonWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIObserveSummonWindow").fullScreen();
    auto* w = root.add<UIObserveSummonWindow>();
    Node bottom;
    wf::Parts parts = letterbox(root, w, bottom);
    // Must follow letterbox, which sets bottom. The button is centred on the bar's height, so 88
    // in 112 leaves 12 above and below.
    Node skip = bottom.child("SkipButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-Style::kPadding, 0}, {Style::kButtonWidth, 88});
    bind(wf::button(skip, Style::kNeutral, id(eString::Skip)), w, &UIObserveSummonWindow::onSkip);
    wf::finish(parts, w);
});
