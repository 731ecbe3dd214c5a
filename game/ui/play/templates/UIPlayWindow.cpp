// The play HUD: top bar, bottom bar with the fishing button, and the holder
// the floating texts rise in. No backdrop: touches reach the sea.
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/inventory/templates/InventoryTemplates.h"
#include "game/ui/chest/templates/ChestNotificatorTemplate.h"
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/ui/play/UIPlayWindow.h"

WM_TEMPLATE(UIPlayWindow::kPath, [](engine::TemplateBuilder& b) {
    auto root = b.root("UIPlayWindow").fullScreen();
    auto* window = root.add<UIPlayWindow>();
    WindowFrame::Options o;
    o.backdrop = false;
    o.panelImage = false;
    WindowFrame::Parts parts = WindowFrame::build(root, window, o);
    parts.panel->transformAs<engine::ui::RectTransform>()->setAnchorMin({0, 0});
    parts.panel->transformAs<engine::ui::RectTransform>()->setAnchorMax({1, 1});
    parts.panel->transformAs<engine::ui::RectTransform>()->setSizeDelta({0, 0});
    // The sea view between the bars: holding it steers the boat; the bars'
    // own buttons stay reachable.
    auto move = root.child("MoveTouchPanel").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {0, -360});
    move.add<engine::ui::Image>()->setColor({1, 1, 1, 0});
    window->m_uiMoveTouchPanel = move.add<UITouchPanel>();
    auto top = root.child("Top").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
    window->m_uiPlayTop = top.add<UIPlayTop>();
    auto slots = top.child("EquipSlots").rect({0, 0}, {0, 0}, {0, 1}, {40, -16}, {5 * 80 + 4 * 20, 80});
    window->m_uiPlayTop->m_slotPanel = InventoryTemplates::buildSlotRow(slots, 80, true);
    // The chest icons, below the top bar, right of the equipment slots.
    window->m_uiPlayTop->m_uiPlayChestNotificator = ChestNotificatorTemplate::build(
        top.child("ChestNotificator").rect({0, 0}, {0, 0}, {0, 1}, {5 * 80 + 4 * 20 + 80, 0}, {720, 112}));
    UITimeBuffLayoutGroup::build(top, 760);
    UILandObjectsPanel::build(root);
    auto bottom = root.child("Bottom").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    window->m_uiPlayBottom = bottom.add<UIPlayBottom>();
    auto button = bottom.child("FishingButton").rect({1, 0.5f}, {240, 160}).anchoredPosition({-160, 0});
    auto* face = button.add<engine::ui::Image>();
    face->setSprite("ui_button");
    face->setType(engine::ui::ImageType::Sliced);
    face->setColor({1.f, 0.6f, 0.2f, 1});
    auto* rod = button.child("Icon").rect({0.5f, 0.5f}, {112, 112}).add<engine::ui::Image>();
    rod->setSprite("ui_loading_rod");
    rod->setRaycastTarget(false);
    window->m_uiPlayBottom->m_uiPlayFishingButton = button.add<UIPlayFishingButton>();
    // The power gauge rises beside the fishing button while it is held.
    auto gauge = bottom.child("CastingPowerGauge").rect({1, 0.5f}, {48, 260}).anchoredPosition({-320, 130});
    auto* gaugeComp = gauge.add<UIPlayCastingPowerGauge>();
    gaugeComp->m_canvasGroup = gauge.add<engine::ui::CanvasGroup>();
    auto bg = gauge.child("Bg").fullScreen();
    bg.add<engine::ui::Image>()->setSprite("Engine/Bar");
    bg->getComponent<engine::ui::Image>()->setColor({0.05f, 0.2f, 0.35f, 0.8f});
    gaugeComp->m_castingBg = bg->transformAs<engine::ui::RectTransform>();
    auto* fill = gauge.child("Gauge").fullScreen().add<engine::ui::Image>();
    fill->setSprite("Engine/Bar");
    fill->setColor({1.f, 0.6f, 0.2f, 1});
    fill->setType(engine::ui::ImageType::Filled);
    fill->setFillMethod(engine::ui::FillMethod::Vertical);
    fill->setFillAmount(0);
    fill->setRaycastTarget(false);
    gaugeComp->m_imgGauge = fill;
    gauge.active(false);
    window->m_uiPlayCastingPowerGauge = gaugeComp;
    auto depth = root.child("WaterDepth").rect({0.5f, 1}, {320, 72}).anchoredPosition({0, -200});
    auto* depthComp = depth.add<UIWaterDepth>();
    auto* depthText = depth.child("Text").fullScreen().add<engine::ui::Text>();
    depthText->setFontSize(48);
    depthText->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    depthText->setRaycastTarget(false);
    depthComp->m_textDepth = depthText;
    depth.active(false);
    window->m_uiWaterDepth = depthComp;
    window->m_triggerTextHolder = root.child("TriggerTextHolder").rect({0.5f, 0.6f}, {0, 0}).entity();
    window->m_gainItemHolder = root.child("GainItemHolder").rect({0.5f, 0.5f}, {0, 0}).entity();
    WindowFrame::finish(parts, window);
});
