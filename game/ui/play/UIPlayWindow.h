#pragma once
// The play HUD and its bars. So far they keep what they were asked; the
// panels, buttons and lists come with the interface.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/data/keys/eMapFocus.h"
#include "framework/ui/UILayoutGroup.h"
#include "game/ui/base/CallNote.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/play/UIPlayCastingPowerGauge.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/ui/play/UIWaterDepth.h"

class UITimeBuffLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    eBuffCategory category{};
    int idByCategory = 0;
};

// The fishing button: a touch panel whose flags the fishing states poll.
class UIPlayFishingButton : public UITouchPanel {
public:
    enum class Mode : int { None = 0, Casting = 1, Reeling = 2 };

    void setActiveEffect(bool active) { m_effect = active; }
    bool isActiveEffect() const { return m_effect; }
    // Other values change nothing.
    void setMode(Mode mode) {
        if (mode == Mode::None || mode == Mode::Casting || mode == Mode::Reeling) m_mode = mode;
    }
    Mode mode() const { return m_mode; }

private:
    bool m_effect = false;
    Mode m_mode = Mode::Casting;
};

class UIPlayBottom : public engine::Component {
public:
    engine::Ref<UIPlayFishingButton> m_uiPlayFishingButton;
    UIPlayFishingButton* uiPlayFishingButton() const { return m_uiPlayFishingButton.get(); }
    void setActivePanel(bool active, bool useFade, float fadeTime) {
        m_note.note(std::string("setActivePanel") + (active ? " on" : " off") + (useFade ? " fade " : " ") +
                    std::to_string(fadeTime).substr(0, 3));
    }

    CallNote m_note;
};

// The top bar: its information panel (refreshStatus), its equipment slots
// (refreshSlots) and its time-buff list (addTimeBuff, then reloadTimeBuffs).
class UIPlayTop : public engine::Component {
public:
    void refreshStatus() { m_note.note("refreshStatus"); }
    void refreshSlots() {
        m_note.note("refreshSlots");
        if (m_slotPanel) m_slotPanel->refreshSlots();
    }
    void addTimeBuff(const UITimeBuffLayoutGroupItemCreateData& data) {
        if (m_timeBuffs.size() < CallNote::kKept) m_timeBuffs.push_back(data);
        m_note.note("addTimeBuff");
    }
    void reloadTimeBuffs() { m_note.note("reloadTimeBuffs"); }

    engine::Ref<UIPlayChestNotificator> m_uiPlayChestNotificator;
    const std::vector<UITimeBuffLayoutGroupItemCreateData>& timeBuffs() const { return m_timeBuffs; }

    CallNote m_note;
    // The equipment slot row (the inventory's own builder makes it).
    engine::Ref<UIInvenEquipSlotPanel> m_slotPanel;

private:
    std::vector<UITimeBuffLayoutGroupItemCreateData> m_timeBuffs;
};

class UIPlayWindowCreateData : public UIGameWindowCreateData {
public:
    eMapFocus mapFocus{};
};

class UIPlayWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIPlayWindow/UIPlayWindow";

    engine::Ref<UIPlayBottom> m_uiPlayBottom;
    engine::Ref<UIPlayTop> m_uiPlayTop;
    engine::Ref<engine::Entity> m_triggerTextHolder;
    // The sea view the boat is steered by, the power gauge and the depth readout.
    engine::Ref<UITouchPanel> m_uiMoveTouchPanel;
    engine::Ref<UIPlayCastingPowerGauge> m_uiPlayCastingPowerGauge;
    engine::Ref<UIWaterDepth> m_uiWaterDepth;

    // Where chest pictures fly into the notifier, above the bars.
    engine::Ref<engine::Entity> m_gainItemHolder;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    UIPlayChestNotificator* chestNotificator() const {
        return m_uiPlayTop ? m_uiPlayTop->m_uiPlayChestNotificator.get() : nullptr;
    }

    void setActiveMainPanel(bool active, bool useFade) { note("setActiveMainPanel", active, useFade); }
    void setActiveMainPanelByFishing(bool active, bool useFade) {
        note("setActiveMainPanelByFishing", active, useFade);
    }
    void setActiveMainPanelByMove(bool active, bool useFade) { note("setActiveMainPanelByMove", active, useFade); }
    void setMode(eMapFocus focus) { m_note.note("setMode " + std::to_string(static_cast<int>(focus))); }

private:
    void note(const char* what, bool active, bool useFade) {
        m_note.note(std::string(what) + (active ? " on" : " off") + (useFade ? " fade" : ""));
    }
};
