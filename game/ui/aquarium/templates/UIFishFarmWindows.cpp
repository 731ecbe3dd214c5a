// The aquarium window laid over the tank (no backdrop: taps on the water
// reach the fish), its slot cells, the chest tip window with its cells, the
// screenshot window and the logo stamped on captures.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/aquarium/UIFishFarmFeed.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/templates/FishCell.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

constexpr int id(eString s) { return static_cast<int>(s); }
constexpr float kSlotCell = 168;
// Shared by the slots container, the drawer inside it and the feed button's offset, so the feed
// button moves up when the drawer is made taller.
constexpr float kDrawerHeight = 232;
// The same blue as Style::kSeaDeep, but with an alpha of 0.78 so that the tank shows through.
constexpr engine::Color kGlass{0.06f, 0.30f, 0.50f, 0.78f};
constexpr engine::Color kHeart{0.93f, 0.30f, 0.40f, 1};

using wf::bind;

using wf::icon;

// A rounded button carrying an icon.
template <class T>
engine::ui::Button* iconButton(Node parent, const char* name, T* target, void (T::*fn)(), const char* sprite,
                               engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, float size) {
    // One value serves as both anchors and the pivot, so pos runs from a corner of the parent to
    // the same corner of the button. With {1, 1} and {-96, -96} the button's top right corner lies
    // 96 in from the right and 96 down.
    Node b = parent.child(name).rect(anchor, anchor, anchor, pos, {size, size});
    wf::image(b, Style::kButtonSprite, color, true);
    auto* button = b.add<engine::ui::Button>();
    bind(button, target, fn);
    // The icon takes 62% of the button and scales with it: about 69 units in a button of 112.
    icon(b.child("Icon").rect({0.5f, 0.5f}, {size * 0.62f, size * 0.62f}), sprite);
    return button;
}

void buildFeed(Node parent, UIFishFarmPanel* panel) {
    // Its lower edge is at 232 + 48 = 280, clear of the raised drawer. The component sits on this
    // container and not on the button, so hiding the button or the loading panel leaves the
    // component itself active.
    Node feed = parent.child("Feed").rect({0, 0}, {0, 0}, {0, 0}, {Style::kPadding, kDrawerHeight + 48}, {312, 200});
    auto* comp = feed.add<UIFishFarmFeed>();
    panel->m_uiFishFarmFeed = comp;
    Node button = feed.child("FeedButton").fullScreen();
    wf::image(button, Style::kButtonSprite, Style::kSuccess, true);
    bind(button.add<engine::ui::Button>(), comp, &UIFishFarmFeed::onAdsFeed);
    icon(button.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {96, 96}), "ui_icon_feed");
    // Centred 20 inside the corner with half a size of 32, so the badge sticks out 12 beyond the
    // button on both sides. It has its own entity and can be hidden while the button stays.
    Node ad = button.child("AdsIcon").rect({1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {64, 64});
    comp->m_objAdsFeedIcon = ad.entity();
    icon(ad, "ui_icon_ads");
    comp->m_textFeedTime = wf::text(button.child("Time").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-24, 72}), Style::kBodySize,
                                    Style::kWhite, TextAnchor::MiddleCenter);
    comp->m_objAdsFeedButton = button.entity();
    // Covers the same rectangle as the button and is created after it, so it draws on top. Its
    // image still takes touches, and as a sibling of the button it keeps them from reaching it
    // while shown.
    Node loading = feed.child("Loading").fullScreen();
    wf::image(loading, Style::kButtonSprite, Style::kNeutral, true);
    icon(loading.child("Icon").rect({0.5f, 0.5f}, {88, 88}), "ui_icon_clock");
    comp->m_objAdsLoadingPanel = loading.entity();
    // The button is what shows first; the loading panel waits for the feed component to switch it
    // on.
    loading.active(false);
}

void buildChest(Node parent, UIFishFarmPanel* panel) {
    // Hangs from the middle of the top edge. Along its 520 units lie the chest from 16 to 136, the
    // heart from 152 to 216 and the count from 232 to 504, so 16 separates neighbours and stays
    // free at both ends.
    Node chest = parent.child("Chest").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {520, 144});
    auto* comp = chest.add<UIFishFarmChest>();
    panel->m_uiFishFarmChest = comp;
    Node button = chest.child("ChestButton").fullScreen();
    wf::image(button, Style::kButtonSprite, kGlass, true);
    bind(button.add<engine::ui::Button>(), comp, &UIFishFarmChest::onOpenChest);
    comp->m_imgChest = icon(button.child("ChestIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {120, 120}), "heartchest_1");
    icon(button.child("HeartIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {152, 0}, {64, 64}), "ui_icon_heart");
    // The text given here is a placeholder that stands until the chest component writes its own
    // count.
    comp->m_textHeartCount = wf::text(button.child("HeartCount").rect({0, 0}, {1, 1}, {0, 0.5f}, {232, 0}, {-248, 0}),
                                      Style::kTitleSize, Style::kWhite, TextAnchor::MiddleLeft, "0 / 0");
}

void buildSlots(Node parent, UIFishFarmPanel* panel) {
    // The component sits on this outer node, which stays where it is, while the drawer inside it
    // is what m_panel points at. Moving the drawer therefore leaves the container's own position
    // alone.
    Node slots = parent.child("Slots").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kDrawerHeight});
    auto* comp = slots.add<UIFishFarmSlots>();
    panel->m_uiFishFarmSlots = comp;
    Node drawer = slots.child("Drawer").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kDrawerHeight});
    comp->m_panel = engine::ui::RectTransform::of(drawer.entity());
    // One group over the whole drawer, so its alpha reaches the list, the expand cell and the tab
    // together.
    comp->m_panelGroup = drawer.add<engine::ui::CanvasGroup>();
    wf::image(drawer, Style::kPanelSprite, kGlass, true);
    // The arrow tab above the drawer lowers and raises it.
    Node tab = drawer.child("ToggleButton").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -8}, {176, 72});
    // The tab is a child of the drawer and travels with it. It overlaps the drawer's top edge by 8
    // and stands 64 above it, which is the part that can still be reached when the drawer is down.
    wf::image(tab, Style::kTabSprite, kGlass, true);
    bind(tab.add<engine::ui::Button>(), comp, &UIFishFarmSlots::onShowOrHide);
    // The node starts at a quarter turn, and m_rectTriangle points at this same node. Code that
    // turns the arrow has to count from -90, not from 0.
    Node arrow = tab.child("Arrow").rect({0.5f, 0.5f}, {56, 56}).rotation({0, 0, -90});
    icon(arrow, "ui_icon_arrow");
    comp->m_rectTriangle = engine::ui::RectTransform::of(arrow.entity());

    // The width gives up 80 for padding and 208 for the cell at the right. The list thus ends 248
    // from the drawer's right edge, and the expand cell starts at 40 + 168 = 208, which leaves 40
    // between them.
    Node list = drawer.child("List").rect({0, 0}, {1, 1}, {0, 0.5f}, {Style::kPadding, 0}, {-2 * Style::kPadding - 208, -32});
    comp->m_fishFarmFishLayoutGroup =
        Cells::list<UIFishFarmFishLayoutGroup, engine::ui::HorizontalLayoutGroup>(list, 16, TextAnchor::MiddleLeft);

    Node expand = drawer.child("ExpandButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-Style::kPadding, 0}, {kSlotCell, kSlotCell});
    wf::image(expand, Style::kCellSprite, Style::kAction, true);
    bind(expand.add<engine::ui::Button>(), comp, &UIFishFarmSlots::onExpandSlot);
    icon(expand.child("Icon").rect({0.5f, 0.5f}, {88, 88}), "ui_icon_plus");
    comp->m_objExpand = expand.entity();
    // Lies exactly over the expand cell, so one of the two has to be hidden. The template starts
    // with the expand cell shown; UIFishFarmSlots holds both entities and can swap them.
    Node max = drawer.child("Max").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-Style::kPadding, 0}, {kSlotCell, kSlotCell});
    wf::image(max, Style::kCellSprite, Style::kNeutral, true)->setRaycastTarget(false);
    wf::text(max.child("Text").fullScreen(), Style::kTitleSize, Style::kWhite, TextAnchor::MiddleCenter, "MAX");
    comp->m_objMax = max.entity();
    max.active(false);
}

}  // namespace

WM_TEMPLATE(UIFishFarmFishLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmFishLayoutGroupItem").rect({0.5f, 0.5f}, {kSlotCell, kSlotCell});
    auto* item = root.add<UIFishFarmFishLayoutGroupItem>();
    // The button is on the root while the image that touches hit is on the child panel; the press
    // is passed up from there to the button.
    bind(root.add<engine::ui::Button>(), item, &UIFishFarmFishLayoutGroupItem::onClick);
    Node panel = root.child("Panel").fullScreen();
    // The layout group places the root, so anything that moves or fades the cell should work on
    // this inner panel. Changes to the root's position would be overwritten by the next layout.
    item->m_rectPanel = engine::ui::RectTransform::of(panel.entity());
    item->m_canvasGroupPanel = panel.add<engine::ui::CanvasGroup>();
    wf::image(panel, Style::kCellSprite, Style::kPanelInset, true);  // what a tap finds
    item->m_fishIcon = icon(panel.child("Icon").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-40, -64}), "fish_sardine");
    item->m_imgStars =
        FishCell::stars(panel.child("Stars").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 26}), 24, TextAnchor::MiddleCenter);
    // Spans 40 to 152 of the cell's 168. The heart, created later, covers 124 to 164 and so draws
    // over the gauge's right end.
    Node gaugeBg = panel.child("GaugeBg").rect({0, 0}, {1, 0}, {0.5f, 0}, {12, 12}, {-56, 20});
    item->m_imgGaugeBg = wf::image(gaugeBg, "ui_gauge", {0, 0, 0, 0.25f}, true);
    // The decorations over the panel give up their touches so that the panel's image stays the one
    // that is hit.
    item->m_imgGaugeBg->setRaycastTarget(false);
    item->m_imgGauge = wf::image(gaugeBg.child("Fill").fullScreen(), "ui_gauge", kHeart);
    // A filled image is cut off by its fill amount and not resized, so the fill keeps the full
    // rectangle of its background at any value.
    item->m_imgGauge->setType(engine::ui::ImageType::Filled);
    item->m_imgGauge->setFillMethod(engine::ui::FillMethod::Horizontal);
    item->m_imgGauge->setRaycastTarget(false);
    item->m_imgHeart = icon(panel.child("Heart").rect({1, 0}, {1, 0}, {1, 0}, {-4, 4}, {40, 40}), "ui_icon_heart");
});

WM_TEMPLATE(UIFishFarmWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmWindow").fullScreen();
    auto* w = root.add<UIFishFarmWindow>();
    // The window's own group: the screenshot window's closing fade brings it back.
    w->m_windowCanvasGroup = root.add<engine::ui::CanvasGroup>();
    wf::Options o;
    o.backdrop = false;
    o.panelImage = false;
    // With no panel image this is just an invisible area of the full design size, against whose
    // edges and corners the controls below are anchored.
    o.panelSize = {1920, 1080};
    wf::Parts parts = wf::build(root, w, o);
    Node panelNode = parts.panel.child("Panel").fullScreen();
    // The controls belong to this panel component and the window keeps a pointer to it; of the
    // buttons made here, the close button alone calls the window itself.
    auto* panel = panelNode.add<UIFishFarmPanel>();
    w->m_uiFishFarmPanel = panel;

    // iconButton deduces T from the target and from the method pointer, and the two must agree. A
    // pointer to an inherited method would carry the base class's type, so the casts fix both to
    // UIFishFarmWindow.
    iconButton(panelNode, "CloseButton", static_cast<UIFishFarmWindow*>(w), static_cast<void (UIFishFarmWindow::*)()>(&UIFishFarmWindow::onClose),
               "ui_icon_back", Style::kSea, {0, 1}, {Style::kPadding + 56, -Style::kPadding - 56}, 112);
    // Shared by the four buttons at the right. They step down by 136, a button of 112 plus a gap
    // of 24, so their tops lie 96, 232, 368 and 504 below the panel's top.
    const float x = -Style::kPadding - 56;
    iconButton(panelNode, "ShopButton", panel, &UIFishFarmPanel::onOpenShop, "ui_icon_shop", Style::kAction, {1, 1},
               {x, -Style::kPadding - 56}, 112);
    iconButton(panelNode, "SelectButton", panel, &UIFishFarmPanel::onOpenFishFarmSelect, "ui_icon_aquarium", Style::kSea,
               {1, 1}, {x, -Style::kPadding - 56 - 136}, 112);
    iconButton(panelNode, "TipButton", panel, &UIFishFarmPanel::onOpenTip, "ui_icon_tip", Style::kSea, {1, 1},
               {x, -Style::kPadding - 56 - 272}, 112);
    iconButton(panelNode, "ShareButton", panel, &UIFishFarmPanel::onOpenShare, "ui_icon_camera", Style::kSea, {1, 1},
               {x, -Style::kPadding - 56 - 408}, 112);
    // Later siblings draw over earlier ones, so the slots drawer, built last, lies above the
    // chest, the feed button and the corner buttons wherever they meet.
    buildChest(panelNode, panel);
    buildFeed(panelNode, panel);
    buildSlots(panelNode, panel);
    wf::finish(parts, w);
});

WM_TEMPLATE(UIFishFarmChestTipLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    // As tall as the list that holds it, 440. From the top come the step at 12 to 68, the chest at
    // 76 to 228, the hearts at 240 to 304 and the reward at 320 to 416.
    Node root = b.root("UIFishFarmChestTipLayoutGroupItem").rect({0.5f, 0.5f}, {300, 440});
    auto* item = root.add<UIFishFarmChestTipLayoutGroupItem>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    item->m_textStep = wf::text(root.child("Step").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 56}), Style::kBodySize,
                                Style::kInk, TextAnchor::MiddleCenter);
    item->m_imgChest = icon(root.child("Chest").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -76}, {152, 152}), "heartchest_1");
    Node heart = root.child("Heart").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {-24, 64});
    icon(heart.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {52, 52}), "ui_icon_heart");
    item->m_textHeart = wf::text(heart.child("Value").rect({0, 0}, {1, 1}, {0, 0.5f}, {88, 0}, {-96, 0}), Style::kBodySize,
                                 Style::kInk, TextAnchor::MiddleLeft);
    Node reward = root.child("Reward").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-24, 96});
    wf::image(reward, Style::kCellSprite, Style::kWhite, true)->setRaycastTarget(false);
    item->m_imgReward = icon(reward.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {72, 72}), "icon_item_gold");
    item->m_textReward = wf::text(reward.child("Value").rect({0, 0}, {1, 1}, {0, 0.5f}, {92, 0}, {-104, 0}), Style::kSmallSize,
                                  Style::kInk, TextAnchor::MiddleLeft);
});

WM_TEMPLATE(UIFishFarmChestTipLayoutGroup::kSeparatorPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmChestTipSeparator").rect({0.5f, 0.5f}, {72, 440});
    // The arrow carries an item component too, so the list can create and place it like any other
    // cell.
    root.add<UIGameLayoutGroupItem>();
    icon(root.child("Arrow").rect({0.5f, 0.5f}, {56, 56}), "ui_icon_arrow");
});

WM_TEMPLATE(eWindow::FishFarmTipWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishFarmTipWindow").fullScreen();
    auto* w = root.add<UIFishFarmTipWindow>();
    wf::Parts parts = wf::titled(root, w, {1360, 680}, id(eString::FishFarm));
    // Three cells with two arrows between them take 3 * 300 + 2 * 72 + 4 * 8 = 1076 of the 1280.
    Node list = parts.panel.child("List").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding}, {1280, 440});
    auto* cells =
        Cells::list<UIFishFarmChestTipLayoutGroup, engine::ui::HorizontalLayoutGroup>(list, 8, TextAnchor::MiddleCenter);
    // Replaces whatever prefab list the builder left. The cell is entry 0 and the separator entry
    // 1, an order that any choice by index depends on.
    cells->m_itemPrefabs = {UIFishFarmChestTipLayoutGroup::kItemPath, UIFishFarmChestTipLayoutGroup::kSeparatorPath};
    w->m_layoutGroup = cells;
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::ScreenShotWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIScreenShotWindow").fullScreen();
    auto* w = root.add<UIScreenShotWindow>();
    wf::Parts parts = wf::titled(root, w, {1280, 880}, id(eString::FishFarm));
    const float top = Style::kTitleBarHeight + 16;
    // 32 wider and 36 higher than the picture, which leaves a dark border of 16 at the sides and
    // 18 above and below. It ends 732 below the panel's top.
    Node frame = parts.panel.child("Frame").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {1056, 612});
    w->m_imgFrame = wf::image(frame, Style::kCellSprite, Style::kInk, true);
    w->m_imgFrame->setRaycastTarget(false);
    // The picture area is 1024 x 576, the same 16:9 shape as the design, so a full-screen capture
    // fits undistorted. The white tint leaves its colours unchanged.
    w->m_imgScreenShot = wf::image(frame.child("Picture").rect({0.5f, 0.5f}, {1024, 576}), Style::kBlockSprite, Style::kWhite);
    w->m_imgScreenShot->setRaycastTarget(false);
    // 16 lower than the usual button: its top is then 120 above the panel's bottom, 28 below the
    // frame.
    Node share = parts.panel.child("ShareButton").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {Style::kButtonWidth, Style::kButtonHeight - 16});
    wf::image(share, Style::kButtonSprite, Style::kAction, true);
    bind(share.add<engine::ui::Button>(), w, &UIScreenShotWindow::onShare);
    icon(share.child("Icon").rect({0.5f, 0.5f}, {72, 72}), "ui_icon_share");
    // The camera flash: a white veil over the picture.
    Node blink = frame.child("Blink").fullScreen();
    // Created after the picture and therefore drawn over it. It takes no touches and stays hidden
    // until m_objBlink is switched on.
    wf::image(blink, Style::kBlockSprite, {1, 1, 1, 0.35f})->setRaycastTarget(false);
    w->m_objBlink = blink.entity();
    blink.active(false);
    wf::finish(parts, w);
});

// GameUIManager::instantiateScreenShotLogo asks for this exact path, so the two strings have to
// change together.
WM_TEMPLATE("ScreenShotLogo/ScreenShotLogo", [](engine::TemplateBuilder& b) {
    Node root = b.root("ScreenShotLogo").fullScreen();
    // The logo is created on its own and not inside a window, so it brings its own canvas. The
    // sorting order puts it above canvases with a lower one.
    auto* canvas = root.add<engine::ui::Canvas>();
    canvas->setSortingOrder(90);
    // Scaling from the design resolution keeps the stamp's size in proportion to the windows on
    // any screen.
    root.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    Node stamp = root.child("Stamp").rect({1, 0}, {1, 0}, {1, 0}, {-32, 32}, {420, 112});
    wf::image(stamp, Style::kButtonSprite, kGlass, true)->setRaycastTarget(false);
    icon(stamp.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {88, 88}), "Engine/Boat");
    wf::text(stamp.child("Name").rect({0, 0}, {1, 1}, {0, 0.5f}, {120, 0}, {-136, 0}), Style::kTitleSize, Style::kWhite,
             TextAnchor::MiddleLeft, "Wavemoor");
});
