// The play HUD at 1920 x 1080. The sea stays clear where the hook flies: the
// top bar holds the status (level badge, experience, equipped items, shop),
// the gold and fish-stone counts, the chest icons and the option button; the
// bottom bar the menu buttons on the left and the main action on the right
// (the go button on the island, the fishing button with its gauge at sea).
// No backdrop: touches between the bars reach the sea view.
#include <string>
#include <string_view>

#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/chest/templates/ChestNotificatorTemplate.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/ui/inventory/templates/InventoryTemplates.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/play/UIPlayEffects.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

constexpr float kTopHeight = 176;
constexpr float kBottomHeight = 216;
constexpr float kMenuButton = 120;
constexpr float kMenuStep = 136;
constexpr float kFishingPanelX = 696;
constexpr float kFishingPanelWidth = 664;
constexpr float kOptionSize = 104;
constexpr float kOptionMargin = 32;

engine::ui::Image* icon(Node parent, const char* sprite, float size) {
    auto* img = wf::image(parent.child("Icon").rect({0.5f, 0.5f}, {size, size}), sprite, Style::kWhite);
    img->setRaycastTarget(false);
    return img;
}

// A round-cornered button with an icon, calling fn on a click.
template <class T, class Fn>
Node iconButton(Node parent, const char* name, T* target, Fn fn, const char* sprite, engine::Color color,
                engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
    Node b = parent.child(name).rect(anchor, anchor, anchor, pos, size);
    wf::image(b, Style::kButtonSprite, color, true);
    b.add<engine::ui::Button>()->onClick([t = engine::Ref<T>(target), fn] {
        if (T* p = t.get()) (p->*fn)();
    });
    icon(b, sprite, size.y * 0.62f);
    return b;
}

// A pill with an item icon and its rolling count.
void counter(Node parent, const char* name, float x, const char* sprite, int itemId) {
    Node pill = parent.child(name).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {312, 88});
    wf::image(pill, Style::kButtonSprite, {Style::kSeaDeep.r, Style::kSeaDeep.g, Style::kSeaDeep.b, 0.88f}, true)
        ->setRaycastTarget(false);
    wf::image(pill.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {72, 72}), sprite, Style::kWhite)
        ->setRaycastTarget(false);
    Node count = pill.child("Count").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {32, 0}, {-120, 0});
    wf::text(count, Style::kBodySize, Style::kWhite, TextAnchor::MiddleRight, "0");
    count.add<ItemTextCounterListener>()->m_itemId = itemId;
}

UIPlayInfo* buildInfo(Node top) {
    Node info = top.child("Info").rect({0, 1}, {0, 1}, {0, 1}, {32, -24}, {640, 128});
    auto* comp = info.add<UIPlayInfo>();
    wf::image(info, Style::kPanelSprite, {1, 1, 1, 0.94f}, true)->setRaycastTarget(false);

    // The glow behind the level badge, shown when experience comes in.
    Node glow = info.child("Glow").rect({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {64, 0}, {168, 168});
    wf::image(glow, "ui_glow", Style::kGold)->setRaycastTarget(false);
    comp->m_cgAddtiveIcon = glow.add<engine::ui::CanvasGroup>();
    comp->m_cgAddtiveIcon->setAlpha(0);

    Node badge = info.child("LevelBadge").rect({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {64, 0}, {112, 112});
    wf::image(badge, "ui_badge", Style::kAction)->setRaycastTarget(false);
    wf::image(badge.child("Ring").fullScreen(), "Engine/Ring", Style::kWhite)->setRaycastTarget(false);
    comp->m_textLevel = wf::text(badge.child("Level").rect({0.5f, 0.5f}, {96, 64}), Style::kTitleSize, Style::kWhite,
                                 TextAnchor::MiddleCenter, "1");
    comp->m_textLevel->setFont(Style::kFontBold);
    comp->m_textLevel->setWrap(false);

    Node burst = info.child("Particle").rect({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {64, 0}, {160, 160});
    wf::image(burst, "ui_sparkle", Style::kWhite)->setRaycastTarget(false);
    burst.add<UIBurst>();
    burst.active(false);
    comp->m_objParticle = burst.entity();

    // The experience gauge: its track, the fill, and the gain preview over it.
    Node gauge = info.child("ExpGauge").rect({0, 1}, {0, 1}, {0, 1}, {136, -20}, {376, 40});
    wf::image(gauge, Style::kButtonSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    auto* fill = wf::image(gauge.child("Fill").fullScreen(), "ui_bar", Style::kSuccess);
    fill->setType(engine::ui::ImageType::Filled);
    fill->setFillMethod(engine::ui::FillMethod::Horizontal);
    fill->setFillAmount(0);
    fill->setRaycastTarget(false);
    comp->m_imgExpGauge = fill;
    Node dest = gauge.child("DestGauge").fullScreen();
    wf::image(dest, "ui_bar", {1, 1, 1, 0.5f})->setRaycastTarget(false);
    comp->m_cgDestExpGauge = dest.add<engine::ui::CanvasGroup>();
    comp->m_cgDestExpGauge->setAlpha(0);
    comp->m_textExp = wf::text(gauge.child("Exp").fullScreen(), Style::kSmallSize - 4, Style::kInk,
                               TextAnchor::MiddleCenter, "(0 / 0)");
    comp->m_textExp->setWrap(false);

    // The equipped items sit under the gauge: five slots of 56 with quarter-slot gaps.
    Node slots = info.child("EquipSlots").rect({0, 1}, {0, 1}, {0, 1}, {136, -68}, {5 * 56 + 4 * 14, 56});
    comp->m_slotPanel = InventoryTemplates::buildSlotRow(slots, 56, true);

    iconButton(info, "ShopButton", comp, &UIPlayInfo::onOpenShopWindow, "ui_icon_shop", Style::kAction, {1, 0.5f},
               {-16, 0}, {96, 96});
    return comp;
}

void buildTop(Node display, UIPlayWindow* window, UIPlayWindowParts& parts) {
    Node top = display.child("Top").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopHeight});
    auto* comp = top.add<UIPlayTop>();
    window->m_uiPlayTop = comp;
    parts.top = comp;
    comp->m_uiPlayInfo = parts.info = buildInfo(top);

    Node fishing = top.child("FishingPanel").rect({0, 1}, {0, 1}, {0, 1}, {kFishingPanelX, -44}, {kFishingPanelWidth, 88});
    comp->m_cgFishingPanel = fishing.add<engine::ui::CanvasGroup>();
    counter(fishing, "Gold", 0, "icon_item_gold", 1);
    counter(fishing, "FishStone", 336, "icon_item_fishstone", 2);

    // The chest icons fill the box between the counts and the option button,
    // a grid unit clear of both; the box stretches with the bar, and a row
    // too long for it shrinks its icons (its own layout), so chests never
    // cover the buttons.
    const float chestLeft = kFishingPanelX + kFishingPanelWidth + 2 * Style::kGrid;
    const float chestRight = kOptionMargin + kOptionSize + 2 * Style::kGrid;
    comp->m_uiPlayChestNotificator = ChestNotificatorTemplate::build(top.child("ChestNotificator")
                                                                          .rect({0, 1}, {1, 1}, {0, 1}, {chestLeft, -24},
                                                                                {-chestLeft - chestRight, 128}));

    Node option = iconButton(top, "OptionButton", comp, &UIPlayTop::onOpenOptionWindow, "ui_icon_option",
                             Style::kSeaDeep, {1, 1}, {-kOptionMargin, -36}, {kOptionSize, kOptionSize});
    comp->m_objOption = option.entity();

    // The running buffs hang under the status panel.
    Node buffs = top.child("TimeBuffs").rect({0, 1}, {0, 1}, {0, 1}, {32, -160}, {640, 136});
    comp->m_uiTimeBuffLayoutGroup = UITimeBuffLayoutGroup::build(buffs, 0);
}

UIPlayFishingButton* buildFishingButton(Node bottom) {
    Node button = bottom.child("FishingButton").rect({1, 0}, {1, 0}, {1, 0}, {-48, 40}, {264, 168});
    auto* comp = button.add<UIPlayFishingButton>();
    // The soft halo that breathes around the button while it waits for a
    // cast. A child draws over its parent, so the halo comes first and the
    // face, which takes the touches, after it.
    Node effect = button.child("Effect").rect({0.5f, 0.5f}, {480, 360});
    wf::image(effect, "ui_button_glow", Style::kGold)->setRaycastTarget(false);
    effect.add<UIPulse>();
    effect.active(false);
    wf::image(button.child("Face").fullScreen(), Style::kButtonSprite, Style::kAction, true);
    auto face = [&](const char* name, const char* sprite) {
        Node f = button.child(name).fullScreen();
        auto* b = f.add<engine::ui::Button>();
        icon(f, sprite, 120);
        return b;
    };
    comp->m_btnCasting = face("Casting", "ui_loading_rod");
    comp->m_btnReeling = face("Reeling", "ui_icon_reel");
    comp->m_objEffect = effect.entity();
    return comp;
}

void buildBottom(Node display, UIPlayWindow* window) {
    Node bottom = display.child("Bottom").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBottomHeight});
    auto* comp = bottom.add<UIPlayBottom>();
    window->m_uiPlayBottom = comp;

    Node menu = bottom.child("OtherButtons").rect({0, 0}, {0, 0}, {0, 0}, {32, 40}, {8 * kMenuStep, kMenuButton});
    menu.add<engine::ui::CanvasGroup>();
    struct Entry {
        const char* name;
        void (UIPlayBottom::*fn)();
        const char* sprite;
    };
    const Entry entries[] = {
        {"QuestButton", &UIPlayBottom::onOpenQuestWindow, "ui_icon_quest"},
        {"CarryButton", &UIPlayBottom::onOpenCarryWindow, "ui_icon_carry"},
        {"UpgradeButton", &UIPlayBottom::onOpenFishingUpgradeWindow, "ui_icon_upgrade"},
        {"CatalogButton", &UIPlayBottom::onOpenCatalogWindow, "ui_icon_catalog"},
        {"InventoryButton", &UIPlayBottom::onOpenInventoryWindow, "ui_icon_inventory"},
        {"DecoButton", &UIPlayBottom::onOpenDecoWindow, "ui_icon_deco"},
        {"ShopButton", &UIPlayBottom::opOpenShopWindow, "ui_icon_shop"},
        {"AquariumButton", &UIPlayBottom::onOpenAquarium, "ui_icon_aquarium"},
    };
    float x = kMenuButton / 2;
    for (const Entry& e : entries) {
        Node b =
            iconButton(menu, e.name, comp, e.fn, e.sprite, Style::kWhite, {0, 0.5f}, {x, 0}, {kMenuButton, kMenuButton});
        if (std::string_view(e.name) == "QuestButton") TutorialTagListener::add(b.entity(), "ClickQuestButton");
        if (std::string_view(e.name) == "UpgradeButton") TutorialTagListener::add(b.entity(), "ClickFishingUpgradeButton");
        x += kMenuStep;
    }
    comp->m_objOtherButtons = menu.entity();

    comp->m_uiPlayFishingButton = buildFishingButton(bottom);
    TutorialTagListener::add(comp->m_uiPlayFishingButton->entity(), "FishingButton");
    Node go = iconButton(bottom, "GoButton", comp, &UIPlayBottom::onOpenMapWindow, "ui_icon_go", Style::kAction,
                         {1, 0}, {-48, 40}, {264, 168});
    comp->m_objGoButton = go.entity();
    Node land = iconButton(bottom, "LandButton", comp, &UIPlayBottom::onMoveLand, "ui_icon_land", Style::kSuccess,
                           {1, 0}, {-416, 56}, {136, 136});
    comp->m_objLandButton = land.entity();
    TutorialTagListener::add(land.entity(), "LandButton");
    Node gift = iconButton(bottom, "PreOrderRewardButton", comp, &UIPlayBottom::onGetPreOrderReward, "Engine/Gift",
                           Style::kSuccess, {1, 0}, {-72, 240}, {120, 120});
    comp->m_objPreOrderRewardButton = gift.entity();
}

void buildGauge(Node display, UIPlayWindow* window) {
    // Beside the fishing button, rising while it is held.
    Node gauge = display.child("CastingPowerGauge").rect({1, 0}, {1, 0}, {1, 0}, {-336, 40}, {56, 320});
    auto* comp = gauge.add<UIPlayCastingPowerGauge>();
    comp->m_canvasGroup = gauge.add<engine::ui::CanvasGroup>();
    Node bg = gauge.child("Bg").fullScreen();
    wf::image(bg, "ui_bar", {Style::kSeaDeep.r, Style::kSeaDeep.g, Style::kSeaDeep.b, 0.85f})->setRaycastTarget(false);
    comp->m_castingBg = bg->transformAs<engine::ui::RectTransform>();
    Node fillNode = gauge.child("Gauge").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    auto* fill = wf::image(fillNode, "ui_bar", Style::kAction);
    fill->setType(engine::ui::ImageType::Filled);
    fill->setFillMethod(engine::ui::FillMethod::Vertical);
    fill->setFillAmount(0);
    fill->setRaycastTarget(false);
    comp->m_imgGauge = fill;
    gauge.active(false);
    window->m_uiPlayCastingPowerGauge = comp;
}

void buildDepth(Node display, UIPlayWindow* window) {
    Node depth = display.child("WaterDepth").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {288, 96});
    auto* comp = depth.add<UIWaterDepth>();
    wf::image(depth, Style::kButtonSprite, {Style::kSeaDeep.r, Style::kSeaDeep.g, Style::kSeaDeep.b, 0.85f}, true)
        ->setRaycastTarget(false);
    wf::image(depth.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64}), "Engine/Anchor",
              Style::kWhite)
        ->setRaycastTarget(false);
    auto* text = wf::text(depth.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {36, 0}, {-104, 0}),
                          Style::kTitleSize, Style::kWhite, TextAnchor::MiddleCenter, "0m");
    text->setFont(Style::kFontBold);
    text->setWrap(false);
    comp->m_textWaterDepth = text;
    depth.active(false);
    window->m_uiWaterDepth = comp;
}

}  // namespace

WM_TEMPLATE(UIPlayWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIPlayWindow").fullScreen();
    auto* window = root.add<UIPlayWindow>();
    wf::Options o;
    o.backdrop = false;
    o.panelImage = false;
    wf::Parts frame = wf::build(root, window, o);
    auto* panel = frame.panel->transformAs<engine::ui::RectTransform>();
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    panel->setSizeDelta({0, 0});

    // Everything the display shows fades together, apart from the window's
    // own open and close transitions on the root.
    Node display = root.child("Display").fullScreen();
    window->m_windowCanvasGroup = display.add<engine::ui::CanvasGroup>();
    UIPlayWindowParts parts;
    parts.window = window;

    // The sea view under the bars: holding it steers the boat.
    Node move = display.child("MoveTouchPanel").fullScreen();
    move.add<engine::ui::Image>()->setColor(Style::kClear);
    window->m_uiMoveTouchPanel = move.add<UITouchPanel>();
    // The island's building buttons, over the island between the bars.
    window->m_uiLandObjectsPanel = UILandObjectsPanel::build(display);

    buildTop(display, window, parts);
    buildBottom(display, window);
    buildGauge(display, window);
    buildDepth(display, window);
    window->m_gainItemHolder = display.child("GainItemHolder").fullScreen().entity();
    window->m_triggerTextHolder = display.child("TriggerTextHolder").rect({0.5f, 0.6f}, {0, 0}).entity();
    UIPlayWindowPartBuilders::buildAll(parts);
    wf::finish(frame, window);
});
