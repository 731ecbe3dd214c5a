#pragma once
// The HUD's top bar: the status panel (altar level, experience, equipped
// items, shop), the chest notifier, the timed-buff list, the option button
// and the fishing panel (the gold and fish-stone counts), which hides while
// the player steers, casts and reels.
//
// The chest notifier and the buff list belong to their own interface
// families; the bar holds them and passes on what it is asked.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UILayoutGroup.h"
#include "framework/ui/UIPanel.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"

class UITimeBuffLayoutGroup;

class UITimeBuffLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    eBuffCategory category{};
    int idByCategory = 0;
};

class UIPlayInfo : public TLib::UIPanel {
public:
    engine::Ref<engine::ui::Text> m_textLevel;
    engine::Ref<engine::ui::Text> m_textExp;
    engine::Ref<engine::ui::Image> m_imgExpGauge;
    engine::Ref<engine::ui::CanvasGroup> m_cgDestExpGauge;
    engine::Ref<engine::ui::CanvasGroup> m_cgAddtiveIcon;
    engine::Ref<engine::Entity> m_objParticle;
    engine::Ref<UIInvenEquipSlotPanel> m_slotPanel;

    UIInvenEquipSlotPanel* slotPanel() const { return m_slotPanel.get(); }

    void awake() override;
    void initialize() override;
    void refresh() override { refreshStatus(); }
    void refreshStatus();
    void refreshSlots();
    // The arguments are not used: the glow and the burst are the same for every gain.
    void playExpEffect(int curLevel, int curExp, int increaseExp, float delay);
    void onOpenShopWindow();
};

class UIPlayTop : public TLib::UIPanel {
public:
    engine::Ref<UIPlayInfo> m_uiPlayInfo;
    engine::Ref<engine::Entity> m_objOption;
    engine::Ref<engine::ui::CanvasGroup> m_cgFishingPanel;
    engine::Ref<UIPlayChestNotificator> m_uiPlayChestNotificator;
    engine::Ref<UITimeBuffLayoutGroup> m_uiTimeBuffLayoutGroup;

    UIPlayInfo* uiPlayInfo() const { return m_uiPlayInfo.get(); }
    UIPlayChestNotificator* uiPlayChestNotificator() const { return m_uiPlayChestNotificator.get(); }
    UITimeBuffLayoutGroup* uiTimeBuffLayoutGroup() const;

    void awake() override;
    void initialize() override;
    void setActivePanel(bool active, bool isFade, float fadeTime);
    void setActivePanelByFishing(bool active, bool useFade, float fadeTime);
    void onOpenOptionWindow();

    void setActiveChestNotificator(bool active);
    void setChestInteractable(bool active, bool useFade, float fadeTime);
    // The message commands' ways in.
    void refreshStatus();
    void refreshSlots();
    // A cell for a buff that has just started, the list reloaded.
    void addTimeBuff(const UITimeBuffLayoutGroupItemCreateData& data);
    // The notifier's last interactable state.
    bool chestInteractable() const;

private:
    void applyCarryGate();
};
