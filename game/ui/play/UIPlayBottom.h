#pragma once
// The HUD's bottom bar: the menu buttons, the go button that sails from the
// island, the land button that returns to it, the one-time pre-order reward
// button, and the fishing button whose flags the fishing states poll.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIPanel.h"
#include "game/data/keys/eMapFocus.h"
#include "game/ui/play/UITouchPanel.h"

class UIPlayFishingButton : public UITouchPanel {
public:
    enum class Mode : int { None = 0, Casting = 1, Reeling = 2 };

    engine::Ref<engine::ui::Button> m_btnCasting;
    engine::Ref<engine::ui::Button> m_btnReeling;
    engine::Ref<engine::Entity> m_objEffect;

    void awake() override;
    void initialize() override;
    // Other values change nothing.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Shown only once the fishing tutorial is done.
    void setActive(bool active);
    void setActiveEffect(bool active);
    bool isActiveEffect() const { return m_objEffect && m_objEffect->activeSelf(); }

private:
    Mode m_mode = Mode::Casting;
};

class UIPlayBottom : public TLib::UIPanel {
public:
    engine::Ref<UIPlayFishingButton> m_uiPlayFishingButton;
    engine::Ref<engine::Entity> m_objGoButton;
    engine::Ref<engine::Entity> m_objLandButton;
    engine::Ref<engine::Entity> m_objPreOrderRewardButton;
    engine::Ref<engine::Entity> m_objOtherButtons;

    UIPlayFishingButton* uiPlayFishingButton() const { return m_uiPlayFishingButton.get(); }
    engine::Entity* objGoButton() const { return m_objGoButton.get(); }
    eMapFocus mapFocus() const { return m_mapFocus; }

    void awake() override;
    void initialize() override;
    void setMode(eMapFocus focus);
    void setActivePanel(bool active, bool useFade, float fadeTime);
    void setActivePanelByFishing(bool active, bool useFade, float fadeTime);

    void onOpenQuestWindow();
    void onOpenCarryWindow();
    void onOpenFishingUpgradeWindow();
    void onOpenMapWindow();
    void onMoveLand();
    void onOpenAquarium();
    void onOpenCatalogWindow();
    void onOpenInventoryWindow();
    void onOpenDecoWindow();
    void opOpenShopWindow();
    void onGetPreOrderReward();

private:
    // Before the hold tutorial is done the menus and the land button stay hidden.
    void applyCarryGate();
    engine::ui::CanvasGroup* menuGroup() const;

    eMapFocus m_mapFocus = eMapFocus::Land;
};
