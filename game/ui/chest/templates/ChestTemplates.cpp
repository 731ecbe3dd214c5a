// The chest interface: the notifier row and its icons, the gain picture,
// the opening window with its chest models, and the reward window.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Timeline.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/chest/UIChestGainEvent.h"
#include "game/ui/chest/UIChestOpenWindow.h"
#include "game/ui/chest/UIChestWindow.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/chest/templates/ChestNotificatorTemplate.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// Both the grid's full cell size and the base from which the icon's parts get their fractions.
constexpr float kIconCell = 112;
constexpr const char* kGlowSprite = "ui_chest_glow";
constexpr const char* kRaysSprite = "ui_chest_rays";
// Registered below and listed second in the row's prefabs, after the normal icon.
constexpr const char* kRareItemPath = "UI/Window/UIPlayWindow/UIPlayChestNotificatorRareItem";

// One icon of the row; rare chests sit on a warmer cell with a golden glow.
// Its parts are fractions of the cell, so they follow it when a full row
// shrinks its cells.
void buildIcon(engine::TemplateBuilder& b, bool rare) {
    Node root = b.root(rare ? "UIPlayChestNotificatorRareItem" : "UIPlayChestNotificatorItem")
                    .rect({0.5f, 0.5f}, {kIconCell, kIconCell});
    auto* item = root.add<UIPlayChestNotificatorItem>();
    // One alpha for the whole icon, which the gain flight sets to 0 until the picture lands.
    item->m_canvsGroup = root.add<engine::ui::CanvasGroup>();
    // Margins become anchors and the offsets stay zero, so the part scales with its parent. Size
    // 88 gives m = (1 - 88/112) / 2, about 0.107, and anchors from 0.107 to 0.893; in a cell
    // shrunk to 56 the part is 44 wide.
    auto inset = [](Node n, float size) {  // a centred square of size / kIconCell of the cell
        const float m = (1 - size / kIconCell) / 2;
        return n.rect({m, m}, {1 - m, 1 - m}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    };
    // Larger than the cell on purpose: 152 gives m of about -0.179, so the glow reaches 20 units
    // past each edge at full size. It is the first child and so lies behind the cell.
    Node glow = inset(root.child("Glow"), kIconCell + 40);
    wf::image(glow, kGlowSprite, rare ? Style::kGold : Style::kWhite)->setRaycastTarget(false);
    item->m_objParticle = glow.entity();
    // The glow and both pictures give up raycasts, which leaves the cell background to catch the
    // tap for the button.
    wf::image(root.child("Cell").fullScreen(), Style::kCellSprite, rare ? engine::Color{1, 0.93f, 0.75f, 1}
                                                                      : Style::kPanelInset, true);
    item->m_button = root.add<engine::ui::Button>();
    // The reference is tested at the tap, so the handler does not rely on a bare pointer to the
    // icon.
    item->m_button->onClick([r = engine::Ref<UIPlayChestNotificatorItem>(item)] {
        if (r) r->onClick();
    });
    // A starting picture only; initialize replaces it with the sprite named in the Chest row.
    item->m_closeIcon = wf::image(inset(root.child("CloseIcon"), 88), rare ? "chest_rare1_close" : "chest_normal1_close",
                                  Style::kWhite);
    item->m_closeIcon->setRaycastTarget(false);
    // Closed is the starting state; refresh switches between the two pictures.
    Node open = inset(root.child("OpenIcon"), 80).active(false);
    item->m_openIcon = wf::image(open, "icon_item_gold", Style::kWhite);
    item->m_openIcon->setRaycastTarget(false);
}

// The opening model of one chest: the closed chest shakes, bursts into the
// open one over a burst of light and sparkles (Timeline/UIChestOpen).
void buildModel(engine::TemplateBuilder& b, const std::string& name, const std::string& closed,
                const std::string& opened, engine::Color light) {
    // Comes before the timeline resource is loaded, so the model's track type is already
    // registered when the resource is read.
    UIChestModel::registerTrackType();
    Node root = b.root(name).rect({0.5f, 0.5f}, {640, 640});
    auto* model = root.add<UIChestModel>();
    auto* timeline = root.add<engine::Timeline>();
    timeline->loadResource("Timeline/UIChestOpen");
    model->m_animator = timeline;
    Node rays = root.child("Rays").rect({0.5f, 0.5f}, {640, 640});
    // Lets all of this part fade through one alpha; the sparkles below get a group of their own
    // for the same reason, covering four images at once.
    rays.add<engine::ui::CanvasGroup>();
    wf::image(rays, kRaysSprite, light)->setRaycastTarget(false);
    wf::image(root.child("Closed").rect({0.5f, 0.5f}, {360, 360}), closed, Style::kWhite)->setRaycastTarget(false);
    wf::image(root.child("Open").rect({0.5f, 0.5f}, {400, 400}), opened, Style::kWhite)->setRaycastTarget(false);
    Node sparkles = root.child("Sparkles").rect({0.5f, 0.5f}, {560, 560});
    sparkles.add<engine::ui::CanvasGroup>();
    // Offsets from the centre of the 560 box. The widest, 210 plus half of a 96 sprite, reaches
    // 258 and stays within the box's half width of 280. The loop below runs over exactly these
    // four entries.
    const engine::Vector2 at[] = {{-200, 150}, {210, 120}, {-150, -170}, {180, -150}};
    for (int i = 0; i < 4; ++i)
        wf::image(sparkles.child("Sparkle" + std::to_string(i)).rect({0.5f, 0.5f}, {96, 96}).anchoredPosition(at[i]),
                  "effect_sparkle", Style::kWhite)
            ->setRaycastTarget(false);
}

}  // namespace

UIPlayChestNotificator* ChestNotificatorTemplate::build(Node row) {
    // Icons at full size while they fit the row's box; past that they shrink
    // and wrap, so any number of chests stays inside the box.
    auto* layout = row.add<engine::ui::GridLayoutGroup>();
    layout->setCellSize({kIconCell, kIconCell});
    layout->setSpacing({Style::kGrid * 2, Style::kGrid * 2});
    layout->setShrinkToFit(true);
    // A row that is not full gathers at the right end of its box.
    layout->setChildAlignment(TextAnchor::MiddleRight);
    auto* notificator = row.add<UIPlayChestNotificator>();
    // The row fills and reloads through these references, so they are set here, before anyone
    // calls initialize on the result.
    notificator->m_layoutGroup = layout;
    notificator->m_canvasGroup = row.add<engine::ui::CanvasGroup>();
    // The order is part of the data: notificatorPrefabIndex in the Chest row selects from this
    // list, 0 for the normal icon and 1 for the rare one.
    notificator->m_itemPrefabs = {UIPlayChestNotificator::kItemPath, kRareItemPath};
    return notificator;
}

// Registered under the same constants the row lists as prefabs, so the two places cannot drift
// apart.
WM_TEMPLATE(UIPlayChestNotificator::kItemPath, [](engine::TemplateBuilder& b) { buildIcon(b, false); });
WM_TEMPLATE(kRareItemPath, [](engine::TemplateBuilder& b) { buildIcon(b, true); });

// The picture sits on the root itself, so moving the root moves all there is. It takes no raycasts
// and lets taps through while it crosses the screen.
WM_TEMPLATE("UI/Effect/UIChestGainItem", [](engine::TemplateBuilder& b) {
    Node root = b.root("UIChestGainItem").rect({0.5f, 0.5f}, {96, 96});
    auto* item = root.add<UIChestGainItem>();
    item->m_imgIcon = wf::image(root, "chest_normal1_close", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
});

// The chest models by the Resource rows' names (UI/ChestModel/...).
#define WM_CHEST_MODEL(file, closed, opened, light)                                                      \
    WM_TEMPLATE("UI/ChestModel/" file,                                                                  \
                [](engine::TemplateBuilder& b) { buildModel(b, file, closed, opened, light); })
// The colour stands in parentheses because the preprocessor would otherwise split it at its commas
// into extra macro arguments. The first argument has to be a string literal, since it is joined to
// the path at compile time: "ChestWood" becomes "UI/ChestModel/ChestWood" and also names the root.
WM_CHEST_MODEL("ChestWood", "chest_normal1_close", "chest_normal1_open", (engine::Color{1, 0.92f, 0.7f, 1}));
WM_CHEST_MODEL("ChestIron", "chest_normal2_close", "chest_normal2_open", (engine::Color{0.85f, 0.9f, 1, 1}));
WM_CHEST_MODEL("ChestSilver", "chest_normal3_close", "chest_normal3_open", (engine::Color{0.95f, 0.95f, 1, 1}));
WM_CHEST_MODEL("ChestGold", "chest_normal4_close", "chest_normal4_open", (engine::Color{1, 0.85f, 0.3f, 1}));
WM_CHEST_MODEL("ChestRareWood", "chest_rare1_close", "chest_rare1_open", (engine::Color{0.6f, 1, 0.9f, 1}));
WM_CHEST_MODEL("ChestRareIron", "chest_rare2_close", "chest_rare2_open", (engine::Color{1, 0.8f, 0.6f, 1}));
WM_CHEST_MODEL("ChestRareSilver", "chest_rare3_close", "chest_rare3_open", (engine::Color{0.7f, 0.8f, 1, 1}));
WM_CHEST_MODEL("ChestRareGold", "chest_rare4_close", "chest_rare4_open", (engine::Color{0.9f, 0.6f, 1, 1}));
// These three pass one picture for both states, so the opening shows the same chest before and
// after the burst.
WM_CHEST_MODEL("HeartChestShell", "heartchest_1", "heartchest_1", (engine::Color{1, 0.75f, 0.85f, 1}));
WM_CHEST_MODEL("HeartChestPearl", "heartchest_2", "heartchest_2", (engine::Color{1, 0.75f, 0.85f, 1}));
WM_CHEST_MODEL("HeartChestCoral", "heartchest_3", "heartchest_3", (engine::Color{1, 0.75f, 0.85f, 1}));

WM_TEMPLATE(eWindow::ChestOpenWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIChestOpenWindow").fullScreen();
    auto* w = root.add<UIChestOpenWindow>();
    wf::Options o;
    // No panel picture: the chest model stands free, and the panel only gives it a 720 square, 40
    // units wider on each side than the 640 model.
    o.panelImage = false;
    o.panelSize = {720, 720};
    wf::Parts parts = wf::build(root, w, o);
    // Left empty here; it is the parent for the model of the chest being opened.
    w->m_modelHolder = parts.panel.child("ModelHolder").fullScreen().entity();
    // Called last, once the panel has its content.
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::ChestWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIChestWindow").fullScreen();
    auto* w = root.add<UIChestWindow>();
    wf::Options o;
    o.panelSize = {1040, 680};
    o.closeButton = true;
    wf::Parts parts = wf::build(root, w, o);
    // The title bar carries the chest's own name.
    Node bar = parts.panel.child("TitleBar").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Style::kTitleBarHeight});
    wf::image(bar, Style::kTitleBarSprite, Style::kSea, true);
    // The width is the bar's less two close button sizes. Taking the same amount from both sides
    // keeps the name centred while a long one stays clear of the close button.
    w->m_textName = wf::text(bar.child("Title").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * Style::kCloseSize, 0}),
                             Style::kTitleSize, Style::kWhite, TextAnchor::MiddleCenter);
    // The bar is added after the frame was built, so it would otherwise lie over panel children
    // made earlier.
    bar->setAsFirstSibling();
    // Panel body between the title bar and the buttons.
    const float bodyTop = -Style::kTitleBarHeight - Style::kPadding;
    // Chest box and reward box hang from the same top line, one from each side. Of the 1040 panel
    // width, 392 and 496 go to the boxes and 24 plus the padding to each side, which leaves 104
    // less two paddings between them.
    Node chest = parts.panel.child("Chest").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding + 24, bodyTop}, {392, 352});
    wf::image(chest.child("Inset").fullScreen(), Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    wf::image(chest.child("Glow").rect({0.5f, 0.5f}, {352, 352}), kGlowSprite, Style::kGold)->setRaycastTarget(false);
    w->m_imgChestIcon = wf::image(chest.child("Icon").rect({0.5f, 0.5f}, {256, 256}), "chest_normal1_open",
                                  Style::kWhite);
    w->m_imgChestIcon->setRaycastTarget(false);
    Node reward =
        parts.panel.child("Reward").rect({1, 1}, {1, 1}, {1, 1}, {-Style::kPadding - 24, bodyTop}, {496, 352});
    wf::image(reward.child("Inset").fullScreen(), Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    // Measured from the top, the picture covers 32 to 208 of the 352 high box. The count below it
    // starts at 224, so 16 units stay free between them.
    w->m_itemIcon = wf::image(reward.child("ItemIcon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -32}, {176, 176}),
                              "icon_item_gold", Style::kWhite);
    w->m_itemIcon->setRaycastTarget(false);
    // Stretched across the box less 48, so the text has 24 units free on either side.
    w->m_textPieces = wf::text(reward.child("Pieces").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 32}, {-48, 96}),
                               Style::kTitleSize, Style::kInk, TextAnchor::MiddleCenter, "x1");

    // The main action at the bottom right: get, or get after an advert.
    const engine::Vector2 actionAt{-Style::kPadding - 24, Style::kPadding};
    const engine::Vector2 actionSize{Style::kButtonWidth + 64, Style::kButtonHeight};
    Node get = parts.panel.child("GetButton").rect({1, 0}, {1, 0}, {1, 0}, actionAt, actionSize);
    w->m_btnGet = wf::button(get, Style::kSuccess, static_cast<int>(eString::Get));
    w->m_btnGet->onClick([r = engine::Ref<UIChestWindow>(w)] {
        if (r) r->onGet();
    });
    // Same place and size as the get button. The two are alternatives: if both were active, this
    // later one would cover the other.
    Node ads = parts.panel.child("AdsGetButton").rect({1, 0}, {1, 0}, {1, 0}, actionAt, actionSize);
    w->m_btnAdsGet = wf::button(ads, Style::kAction, static_cast<int>(eString::Get));
    // Moves the label's left edge to 88, which shifts the centred caption right to make room for
    // the advert picture at 28 to 100. The child is used unchecked, so the button helper has to
    // have made one called "Label".
    ads->find("Label")->transformAs<engine::ui::RectTransform>()->setOffsetMin({88, 0});
    wf::image(ads.child("AdsIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {72, 72}), "ui_icon_ads",
              Style::kWhite)
        ->setRaycastTarget(false);
    w->m_btnAdsGet->onClick([r = engine::Ref<UIChestWindow>(w)] {
        if (r) r->onGetAds();
    });
    // Deleting drops the chest and its reward: a small button away from the main action.
    Node del = parts.panel.child("DeleteButton")
                   .rect({0, 0}, {0, 0}, {0, 0}, {Style::kPadding + 24, Style::kPadding}, {Style::kButtonHeight,
                                                                                            Style::kButtonHeight});
    // Put together by hand because it carries a picture instead of a caption; its sides are both
    // the button height, so it is square.
    wf::image(del, Style::kButtonSprite, Style::kNeutral, true);
    wf::image(del.child("Icon").rect({0.5f, 0.5f}, {64, 64}), "ui_icon_trash", Style::kWhite)->setRaycastTarget(false);
    del.add<engine::ui::Button>()->onClick([r = engine::Ref<UIChestWindow>(w)] {
        if (r) r->onDelete();
    });
    // Added after the buttons and stretched over the whole panel, so while active it covers them.
    // It starts hidden.
    Node loading = parts.panel.child("AdsLoadingPanel").fullScreen().active(false);
    wf::image(loading, Style::kPanelSprite, Style::kBackdrop, true);
    w->m_objAdsLoadingPanel = loading.entity();
    wf::finish(parts, w);
});
