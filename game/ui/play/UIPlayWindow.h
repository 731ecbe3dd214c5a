#pragma once
// The play HUD of the island and the sea: the top and bottom bars, the
// island's building buttons, the casting gauge, the depth read-out, the sea
// view the boat is steered by, and the holders of the flying chest icons
// and the floating texts. The play and fishing states show, hide and fade
// its parts; a part that is hidden or transparent takes no touches.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/keys/eMapFocus.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/play/UIPlayBottom.h"
#include "game/ui/play/UIPlayCastingPowerGauge.h"
#include "game/ui/play/UIPlayTop.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/ui/play/UIWaterDepth.h"

class UIPlayWindowCreateData : public UIGameWindowCreateData {
public:
    eMapFocus mapFocus{};
};

class UIPlayWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIPlayWindow/UIPlayWindow";
    static constexpr float kFadeTime = 0.2f;

    eMapFocus m_mapFocus = eMapFocus::Land;
    engine::Ref<engine::ui::CanvasGroup> m_windowCanvasGroup;
    engine::Ref<UIPlayTop> m_uiPlayTop;
    engine::Ref<UIPlayBottom> m_uiPlayBottom;
    engine::Ref<UILandObjectsPanel> m_uiLandObjectsPanel;
    engine::Ref<engine::Entity> m_gainItemHolder;
    engine::Ref<engine::Entity> m_triggerTextHolder;
    engine::Ref<UIPlayCastingPowerGauge> m_uiPlayCastingPowerGauge;
    engine::Ref<UITouchPanel> m_uiMoveTouchPanel;
    engine::Ref<UIWaterDepth> m_uiWaterDepth;

    UIPlayCastingPowerGauge* uiPlayCastingPowerGauge() const { return m_uiPlayCastingPowerGauge.get(); }
    UIPlayBottom* uiPlayBottom() const { return m_uiPlayBottom.get(); }
    UIPlayTop* uiPlayTop() const { return m_uiPlayTop.get(); }
    UILandObjectsPanel* uiLandObjectsPanel() const { return m_uiLandObjectsPanel.get(); }
    UITouchPanel* uiMoveTouchPanel() const { return m_uiMoveTouchPanel.get(); }
    UIWaterDepth* uiWaterDepth() const { return m_uiWaterDepth.get(); }
    engine::Entity* gainItemHolder() const { return m_gainItemHolder.get(); }
    engine::Entity* triggerTextHolder() const { return m_triggerTextHolder.get(); }
    UIPlayChestNotificator* chestNotificator() const {
        return m_uiPlayTop ? m_uiPlayTop->uiPlayChestNotificator() : nullptr;
    }

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void setMode(eMapFocus focus);
    void setActiveMainPanel(bool active, bool useFade);
    void setActiveMainPanelByMove(bool active, bool useFade);
    void setActiveMainPanelByFishing(bool active, bool useFade);
    void back() override;

private:
    UIPlayFishingButton* fishingButton() const;
};

// The holders of the HUD parts that other interface families own, handed to
// the builders they register, so each fills its own holder and sets its
// hooks on the bar without this family knowing its classes.
struct UIPlayWindowParts {
    UIPlayWindow* window = nullptr;
    UIPlayTop* top = nullptr;
    UIPlayInfo* info = nullptr;
};

class UIPlayWindowPartBuilders {
public:
    using Builder = std::function<void(UIPlayWindowParts&)>;
    // Call from a static initialiser in the owning family's source file.
    static bool add(Builder builder);
    static void buildAll(UIPlayWindowParts& parts);
};
