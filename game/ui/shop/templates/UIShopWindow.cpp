// The shop: tall cells side by side in a horizontal scroll view, each with
// its picture, title, description and its action at the bottom; the package
// window lists a package's items under its title and picture.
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
#include "game/ui/shop/UIPackageInfoWindow.h"
#include "game/ui/shop/UIPackageLayoutGroup.h"
#include "game/ui/shop/UIShopWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// These sizes feed other measures: the bottom button is 456 - 80 = 376 wide, and the scroll
// content is a multiple of the cell width.
constexpr float kCellWidth = 456, kCellHeight = 680;

using wf::bindClick;

// The parts both cells share; the action button sits at the bottom.
template <class C>
C* cell(engine::TemplateBuilder& b, const char* name, Node& root) {
    // root is an output as well as a local name: the caller passes an empty Node and hangs its own
    // children on it afterwards, so it must be assigned before anything else here.
    root = b.root(name).rect({0.5f, 0.5f}, {kCellWidth, kCellHeight});
    auto* c = root.add<C>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    c->m_textTitle = wf::text(root.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 64}), Style::kBodySize,
                              Style::kSeaDeep, TextAnchor::MiddleCenter);
    c->m_imgIcon = wf::image(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -104}, {200, 200}),
                             "shop_gold", Style::kWhite);
    // The picture takes no pointer hits, so presses and drags on it go to what lies behind.
    c->m_imgIcon->setRaycastTarget(false);
    c->m_textDesc = wf::text(root.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -320}, {-56, 120}),
                             Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleCenter);
    return c;
}

// The advert button and its loading panel both use this rect, so one can replace the other without
// the layout shifting.
Node bottomButton(Node root, const char* name) {
    return root.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 32}, {kCellWidth - 80, Style::kButtonHeight});
}

}  // namespace

WM_TEMPLATE(UIShopLayoutGroup::kAdsItemPath, [](engine::TemplateBuilder& b) {
    Node root;
    auto* c = cell<UIShopAdsLayoutGroupItem>(b, "UIShopAdsLayoutGroupItem", root);
    Node button = bottomButton(root, "AdsButton");
    // A title of two lines in some languages ("Бесплатные рыбные камни"): a taller title over a smaller picture.
    c->m_textTitle->rectTransform()->set({0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-48, 96});
    // Measured from the top, the title ends at 16 + 96 = 112 and the picture runs from 120 to 304,
    // still above the description that cell placed at 320.
    c->m_imgIcon->rectTransform()->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {184, 184});
    c->m_button = wf::button(button, Style::kAction, 0);
    // The countdown is written on the button's own label, so the button has to be made first and
    // must have a child named Label. Hiding the button hides the time too.
    c->m_textRemainTime = button.entity()->find("Label")->getComponent<engine::ui::Text>();
    wf::image(button.child("AdIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64}), "ui_icon_ad", Style::kWhite)
        ->setRaycastTarget(false);
    bindClick(c->m_button.get(), c, [](UIShopAdsLayoutGroupItem* i) { i->onClick(); });
    Node loading = bottomButton(root, "Loading");
    wf::image(loading, Style::kButtonSprite, Style::kNeutral, true);
    wf::image(loading.child("Dot").rect({0.5f, 0.5f}, {48, 48}), "ui_loading_dot", Style::kWhite);
    // The cell holds the entity and not the image, because refreshButtons switches the whole
    // panel, dot included.
    c->m_objAdsLoadingPanel = loading.entity();
    // Starts hidden; refreshButtons shows it when the cell begins to wait for an advert.
    loading.active(false);
});

WM_TEMPLATE(UIShopLayoutGroup::kInAppItemPath, [](engine::TemplateBuilder& b) {
    Node root;
    auto* c = cell<UIShopInAppLayoutGroupItem>(b, "UIShopInAppLayoutGroupItem", root);
    // A smaller picture and description make room for the contents strip; the description has room for
    // three lines.
    c->m_imgIcon->rectTransform()->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -96}, {136, 136});
    // The parts are stacked closely from the top: picture 96 to 232, description 240 to 352, strip
    // 356 to 464, contents button 468 to 532. Making one taller means moving those below it.
    c->m_textDesc->rectTransform()->set({0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {-56, 112});
    Node strip = root.child("Package").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -356}, {-48, 108});
    auto* layout = strip.add<engine::ui::HorizontalLayoutGroup>();
    // The strip is 456 - 48 = 408 wide. Four cells of 88 with gaps of 8 take 376 and fit; five
    // would take 472.
    layout->setSpacing(8);
    layout->setChildAlignment(TextAnchor::MiddleCenter);
    auto* list = strip.add<UIPackageLayoutGroup>();
    // The group needs both its layout and its prefab list before the product cell initializes it
    // with data.
    list->m_layoutGroup = layout;
    list->m_itemPrefabs = {UIPackageLayoutGroup::kItemPath};
    c->m_uiPackageLayoutGroup = list;
    Node contents = root.child("ContentsButton").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -468}, {264, 64});
    bindClick(wf::button(contents, Style::kSea, 42930), c, [](UIShopInAppLayoutGroupItem* i) { i->onOpenPackageInfo(); });
    Node buy = bottomButton(root, "BuyButton");
    c->m_button = wf::button(buy, Style::kAction, 0);
    // The label doubles as the price text, which the cell's initialize fills in.
    c->m_textPrice = buy.entity()->find("Label")->getComponent<engine::ui::Text>();
    bindClick(c->m_button.get(), c, [](UIShopInAppLayoutGroupItem* i) { i->onBuy(); });
});

WM_TEMPLATE(UIPackageLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    // The height is shared out exactly: 72 for the picture and 36 for the count make 108, the
    // height of the strip.
    Node root = b.root("UIPackageLayoutGroupItem").rect({0.5f, 0.5f}, {88, 108});
    auto* item = root.add<UIPackageLayoutGroupItem>();
    item->m_imgIcon = wf::image(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {72, 72}),
                                "icon_item_gold", Style::kWhite);
    item->m_textCount = wf::text(root.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 36}),
                                 Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
});

WM_TEMPLATE(UIShopWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIShopWindow").fullScreen();
    auto* w = root.add<UIShopWindow>();
    wf::Parts parts = wf::titled(root, w, {1760, 920}, static_cast<int>(eString::Shop));
    // Stretched over the panel, then shortened by the title bar and two paddings and moved down by
    // half the bar. That leaves one padding at the bottom and the sides, and the bar plus one
    // padding at the top.
    Node view = parts.panel.child("View").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -Style::kTitleBarHeight / 2},
                                               {-2 * Style::kPadding, -Style::kTitleBarHeight - 2 * Style::kPadding});
    view.add<engine::ui::Image>()->setColor(Style::kClear);  // drags over the gaps scroll too
    Node viewport = view.child("Viewport").fullScreen();
    // Clips the cells to the viewport, since the content is wider than the panel.
    viewport.add<engine::ui::RectMask2D>();
    // Wide enough for four cells and three gaps: 4 * 456 + 3 * 32 = 1920, against a panel of 1760.
    // The left anchor and pivot make it extend to the right.
    Node content = viewport.child("Content").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {4 * kCellWidth + 3 * 32, 0});
    auto* layout = content.add<engine::ui::HorizontalLayoutGroup>();
    layout->setSpacing(32);
    layout->setChildAlignment(TextAnchor::MiddleLeft);
    auto* list = content.add<UIShopLayoutGroup>();
    list->m_layoutGroup = layout;
    // The order matters: a Shop row's prefabIndex refers to it, with 0 for the advert cell and 1
    // for the product cell. Swapping them would give rows the wrong cell.
    list->m_itemPrefabs = {UIShopLayoutGroup::kAdsItemPath, UIShopLayoutGroup::kInAppItemPath};
    w->m_uiShopLayoutGroup = list;
    auto* scroll = view.add<engine::ui::ScrollRect>();
    // The cells run sideways only, so vertical dragging is turned off.
    scroll->setVertical(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    w->m_scrollRect = scroll;
    wf::finish(parts, w);
});

WM_TEMPLATE(UIPackageInfoLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIPackageInfoLayoutGroupItem").rect({0.5f, 0.5f}, {880, 96});
    auto* item = root.add<UIPackageInfoLayoutGroupItem>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    item->m_imgIcon = wf::image(root.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {80, 80}),
                                "icon_item_gold", Style::kWhite);
    // The name spans 128 to 648 of the row's 880, and the count 648 to 848, so they meet without
    // overlapping. A wider count needs a narrower name.
    item->m_textName = wf::text(root.child("Name").rect({0, 0}, {1, 1}, {0, 0.5f}, {128, 0}, {-360, 0}),
                                Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    item->m_textCount = wf::text(root.child("Count").rect({1, 0}, {1, 1}, {1, 0.5f}, {-32, 0}, {200, 0}),
                                 Style::kBodySize, Style::kInk, TextAnchor::MiddleRight);
});

WM_TEMPLATE(UIPackageInfoWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIPackageInfoWindow").fullScreen();
    auto* w = root.add<UIPackageInfoWindow>();
    wf::Options o;
    o.panelSize = {1040, 880};
    o.closeButton = true;
    wf::Parts parts = wf::build(root, w, o);
    Node bar = parts.panel.child("TitleBar").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Style::kTitleBarHeight});
    wf::image(bar, Style::kTitleBarSprite, Style::kSea, true);
    // Siblings are drawn in order, so the bar goes first to lie behind the panel's other children,
    // which were partly built before it.
    bar->setAsFirstSibling();
    // Narrowed by one close button's width on each side, so the text stays centred and clear of
    // the button.
    w->m_textTitle = wf::text(bar.child("Title").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * Style::kCloseSize, 0}),
                              Style::kTitleSize, Style::kWhite, TextAnchor::MiddleCenter);
    w->m_imgIcon = wf::image(parts.panel.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -136}, {184, 184}),
                             "icon_package_01", Style::kWhite);
    // Starts 32 below the picture, which ends at 136 + 184 = 320, and ends at 832 of the panel's
    // 880.
    Node list = parts.panel.child("List").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -352}, {-80, 480});
    auto* layout = list.add<engine::ui::VerticalLayoutGroup>();
    // Four rows of 96 with gaps of 16 take 432 of the 480 available; five would take 544, and this
    // list has no scroll view.
    layout->setSpacing(16);
    layout->setChildAlignment(TextAnchor::UpperCenter);
    auto* group = list.add<UIPackageInfoLayoutGroup>();
    group->m_layoutGroup = layout;
    // A single prefab, as all rows of this list look alike.
    group->m_itemPrefabs = {UIPackageInfoLayoutGroup::kItemPath};
    w->m_uiPackageInfoLayoutGroup = group;
    wf::finish(parts, w);
});
