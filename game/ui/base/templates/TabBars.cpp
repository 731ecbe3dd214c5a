/*
 * Builds tab bars as node trees and binds each tab item to its page, its button and its graphics.
 * The vertical, horizontal and window builders work alike: they switch their root off, add the bar
 * component, then make one page and one item per spec and switch the root on again. The named
 * variant splits this in two: one call makes the frame and highlight, and the window then adds
 * items one at a time with pages of its own. Positions come from an item's place in the list,
 * while its id only names the nodes and identifies the tab.
 */
#include "game/ui/base/templates/TabBars.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UITabs.h"
#include "game/ui/base/UITextFitter.h"
#include "game/ui/base/templates/WindowFrame.h"

namespace TabBars {
namespace {

// Wider than kSideItem by 24, so an item centred in the column has 12 free on either side.
constexpr float kSideWidth = 176;  // the column of side tabs
constexpr float kSideItem = 152;
constexpr float kTitleHeight = 72;  // the page title over the pages
constexpr float kRowHeight = 128;  // the row of top tabs
// The step from one named tab to the next; the tab itself is 16 narrower, which makes the gap.
constexpr float kNameWidth = 248;
constexpr float kDescHeight = 64;

// Item here is the template parameter and hides the Item struct of the header. The lambda holds a
// Ref and tests it, so a click that comes after the tab item is gone does nothing.
template <class Item>
void bindClick(engine::Node node, Item* item) {
    node.add<engine::ui::Button>()->onClick([r = engine::Ref<Item>(item)] {
        if (r) r->onClick();
    });
}

// Stretches the page over root, then replaces the zero position and size by insets from the lower
// left and upper right corners. That is why offsetMax is passed negative: {-24, -88} ends the page
// 24 before the right edge and 88 below the top.
engine::Node page(engine::Node root, int id, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::Node p = root.child("Page" + std::to_string(id)).rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rect = p->transformAs<engine::ui::RectTransform>();
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
    p.add<engine::ui::CanvasGroup>();
    return p;
}

// The item component on its node, bound to its page and its button, kept in the bar's lists.
template <class ItemT, class Bar>
ItemT* addItem(Built<Bar>& out, engine::Node n, engine::Node page, const Item& spec) {
    // The component exists from here on, but the caller sets its graphics and string ids only
    // after this returns. The root must therefore stay inactive until the builder's loop is done.
    auto* item = n.add<ItemT>();
    item->m_id = spec.id;
    item->m_objTabContent = page.entity();
    bindClick(n, item);
    // Both lists grow together, so items[k] and pages[k] belong to the same tab, in the order of
    // the specs.
    out.items.push_back(n);
    out.pages.push_back(page);
    return item;
}

// The touch area of an item and its dimmed icon.
engine::ui::Image* iconItem(engine::Node n, const std::string& sprite, float size) {
    // The clear image on the item's own node is what receives the touch; the icon above it has its
    // raycast switched off so it does not take the touch instead.
    WindowFrame::image(n, Style::kTabSprite, Style::kClear, true);
    auto* icon = WindowFrame::image(n.child("Icon").rect({0.5f, 0.5f}, {size, size}), sprite, UITabLook::kDim);
    icon->setRaycastTarget(false);
    return icon;
}

}  // namespace

Built<UIVerticalTab> vertical(engine::Node area, const std::vector<Item>& items) {
    Built<UIVerticalTab> out;
    out.root = area.child("VerticalTab").fullScreen();
    out.root->setActive(false);  // the items wake once their references are set
    // The column's ground, the highlight that slides to the selected item, then the items over it.
    engine::Node column = out.root.child("Column").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSideWidth, 0});
    WindowFrame::image(column, Style::kCellSprite, Style::kPanelInset, true);
    // Starts exactly behind item 0, with the same centre, and is 16 smaller than an item, so it
    // shows 8 in from each edge of the item's square.
    engine::Node select = out.root.child("Select").rect({0, 1}, {0, 1}, {0.5f, 0.5f}, {kSideWidth / 2, -kSideItem / 2},
                                                        {kSideItem - 16, kSideItem - 16});
    WindowFrame::image(select, Style::kTabSprite, Style::kSea, true)->setRaycastTarget(false);
    // Shifting the centre by half the column and giving up the whole column's width moves only the
    // left edge: the title runs from kSideWidth + kPadding to kPadding before the right edge.
    engine::Node title = out.root.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {kSideWidth / 2, 0},
                                                      {-kSideWidth - 2 * Style::kPadding, kTitleHeight});
    auto* titleText =
        WindowFrame::text(title, Style::kTitleSize, Style::kInk, engine::ui::TextAnchor::MiddleLeft);
    out.bar = out.root.add<UIVerticalTab>();
    out.bar->m_objSelect = select.entity();
    out.bar->m_textCategory = titleText;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& spec = items[i];
        // The page starts 88 below the top: 72 for the title and a gap of 16.
        engine::Node p = page(out.root, spec.id, {kSideWidth + Style::kPadding, Style::kPadding},
                              {-Style::kPadding, -kTitleHeight - 16});
        // Items follow each other without a gap, their centres at -76, -228, -380 and so on. They
        // are made after the highlight, so they draw over it.
        engine::Node n = out.root.child("Item" + std::to_string(spec.id))
                             .rect({0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {kSideWidth / 2, -kSideItem / 2 - kSideItem * static_cast<float>(i)},
                                   {kSideItem, kSideItem});
        auto* item = addItem<UIVerticalTabItem>(out, n, p, spec);
        item->m_imgIcon = iconItem(n, spec.icon, Style::kIcon);
        item->m_catalogStringId = spec.stringId;
    }
    out.root->setActive(true);
    return out;
}

Built<UIHorizontalTab> horizontal(engine::Node area, const std::vector<Item>& items) {
    Built<UIHorizontalTab> out;
    out.root = area.child("HorizontalTab").fullScreen();
    out.root->setActive(false);  // the items wake once their references are set
    engine::Node row = out.root.child("Row").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight});
    WindowFrame::image(row, Style::kCellSprite, Style::kPanelInset, true);
    // The page title sits at the row's right end, after the icons.
    const float iconsWidth = kRowHeight * static_cast<float>(items.size());
    engine::Node title = out.root.child("Title").rect({0, 1}, {1, 1}, {0, 1}, {iconsWidth + Style::kPadding, 0},
                                                      {-iconsWidth - 2 * Style::kPadding, kRowHeight});
    out.bar = out.root.add<UIHorizontalTab>();
    out.bar->m_textCategory =
        WindowFrame::text(title, Style::kTitleSize, Style::kInk, engine::ui::TextAnchor::MiddleRight);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& spec = items[i];
        engine::Node p = page(out.root, spec.id, {Style::kPadding, Style::kPadding},
                              {-Style::kPadding, -kRowHeight - 16});
        engine::Node n = out.root.child("Item" + std::to_string(spec.id))
                             .rect({0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {kRowHeight / 2 + kRowHeight * static_cast<float>(i), -kRowHeight / 2},
                                   {kRowHeight, kRowHeight});
        auto* iconImage = iconItem(n, spec.icon, Style::kIcon - 16);
        engine::Node under = n.child("SelectBar").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {72, 12});
        WindowFrame::image(under, Style::kUnderlineSprite, Style::kAction, true)->setRaycastTarget(false);
        // With alpha 0 no underline shows at first, not even under the first item; it appears once
        // the group's alpha is raised.
        auto* underGroup = under.add<engine::ui::CanvasGroup>();
        underGroup->setAlpha(0);
        auto* item = addItem<UIHorizontalTabItem>(out, n, p, spec);
        item->m_imgIcon = iconImage;
        item->m_cgSelectBar = underGroup;
        item->m_catalogStringId = spec.stringId;
    }
    out.root->setActive(true);
    return out;
}

Built<UIWindowTab> window(engine::Node area, const std::vector<Item>& items) {
    Built<UIWindowTab> out;
    out.root = area.child("WindowTab").fullScreen();
    out.root->setActive(false);  // the items wake once their references are set
    // A dark row: the selected name is lit white, the others dimmed.
    engine::Node row = out.root.child("Row").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight - 32});
    WindowFrame::image(row, Style::kCellSprite, Style::kSeaDeep, true);
    // The row here is 96 high (kRowHeight - 32), so the description line fills the band from 96 to
    // 160 below the top and the pages start at 176. Changing the row's height means changing every
    // kRowHeight - 32 in this function.
    engine::Node desc = out.root.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -(kRowHeight - 32)},
                                                    {-2 * Style::kPadding, kDescHeight});
    out.bar = out.root.add<UIWindowTab>();
    out.bar->m_textTabDesc =
        WindowFrame::text(desc, Style::kSmallSize, Style::kInkSoft, engine::ui::TextAnchor::MiddleLeft);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& spec = items[i];
        engine::Node p = page(out.root, spec.id, {Style::kPadding, Style::kPadding},
                              {-Style::kPadding, -(kRowHeight - 32) - kDescHeight - 16});
        // Each tab is 232 by 80 in a step of 248, so neighbours are 16 apart and 8 stays free
        // above and below within the row.
        engine::Node n = out.root.child("Item" + std::to_string(spec.id))
                             .rect({0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {Style::kPadding + kNameWidth / 2 + kNameWidth * static_cast<float>(i),
                                    -(kRowHeight - 32) / 2},
                                   {kNameWidth - 16, kRowHeight - 48});
        // This tab has no icon, so iconItem is not used and the touch area is added directly.
        WindowFrame::image(n, Style::kTabSprite, Style::kClear, true);
        engine::Node label = n.child("Name").fullScreen();
        auto* name =
            WindowFrame::stringText(label, spec.stringId, Style::kBodySize, UITabLook::kDim,
                                    engine::ui::TextAnchor::MiddleCenter);
        engine::Node badge = n.child("Marker").rect({0.5f, 0.5f}, {32, 32});
        WindowFrame::image(badge, Style::kBadgeSprite, Style::kShort)->setRaycastTarget(false);
        // The badge starts hidden; the item gets its transform so that it can be shown later.
        badge->setActive(false);
        auto* item = addItem<UIWindowTabItem>(out, n, p, spec);
        item->m_textTabName = name;
        item->m_tabDescStringId = spec.descStringId;
        item->m_uiMarker = badge->transformAs<engine::ui::RectTransform>();
    }
    out.root->setActive(true);
    return out;
}

// Makes the frame only: the root, the highlight and the page title. It adds no items and leaves
// the root's active state alone. Call it before namedItem, which needs the root and tabWidth and
// whose rows must come after the highlight to draw over it.
Named named(engine::Node panel, float tabWidth) {
    Named out;
    out.tabWidth = tabWidth;
    // Moving down by half the title bar and shrinking by all of it lowers the top edge by
    // kTitleBarHeight and leaves the bottom edge in place.
    out.root = panel.child("Tabs").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -Style::kTitleBarHeight / 2},
                                        {0, -Style::kTitleBarHeight});
    out.bar = out.root.add<UIVerticalTab>();
    // The same rectangle as row 0 in namedItem; the 24, -96 and 128 have to be changed in both
    // places.
    engine::Node select = out.root.child("Select").rect({0, 1}, {0, 1}, {0, 0.5f}, {24, -96}, {tabWidth, 128});
    WindowFrame::image(select, Style::kTabSprite, Style::kSky, true)->setRaycastTarget(false);
    out.bar->m_objSelect = select.entity();
    // Left margin, tabs, then a gap of 32: a tabWidth of 240 gives 296.
    out.pageLeft = 24 + tabWidth + 32;
    out.bar->m_textCategory = WindowFrame::text(
        out.root.child("Category").rect({0, 1}, {1, 1}, {0, 1}, {out.pageLeft, -16}, {-out.pageLeft - 40, 64}),
        Style::kTitleSize, Style::kSeaDeep, engine::ui::TextAnchor::MiddleLeft);
    return out;
}

// The row index is also the tab's id, so two items of one bar must not share an index. Rows are
// 128 high in a step of 152, which leaves 24 between them; index 2 is centred at -400.
UIVerticalTabItem* namedItem(const Named& tabs, const char* name, int index, int stringId, const std::string& icon,
                             engine::Node page) {
    engine::Node n = tabs.root.child(name).rect({0, 1}, {0, 1}, {0, 0.5f}, {24, -96.f - 152.f * static_cast<float>(index)},
                                                 {tabs.tabWidth, 128});
    WindowFrame::image(n, Style::kBlockSprite, Style::kClear);  // catches the tap
    auto* item = n.add<UIVerticalTabItem>();
    item->m_id = index;
    item->m_objTabContent = page.entity();
    item->m_catalogStringId = stringId;
    item->m_imgIcon = WindowFrame::icon(n.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {72, 72}), icon);
    // The icon ends at 88 and the label starts at 96, stopping 8 before the right edge. The fitter
    // is added to the label because the row's width is fixed by tabWidth, whatever the length of
    // the name.
    WindowFrame::stringText(n.child("Label").rect({0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-104, 0}), stringId,
                            Style::kSmallSize, Style::kInk, engine::ui::TextAnchor::MiddleLeft)
        ->entity()
        ->addComponent<UITextFitter>();
    WindowFrame::bindClick(n.add<engine::ui::Button>(), item, [](UIVerticalTabItem* t) { t->onClick(); });
    return item;
}

}  // namespace TabBars
