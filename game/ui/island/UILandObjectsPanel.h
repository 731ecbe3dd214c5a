#pragma once
// The island's building buttons in the play window: each follows its
// building's button anchor on screen and opens that building's window.
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}
class UIWorldPositionTracker;

class UILandObjectButton : public TLib::UIPanel {
public:
    void awake() override;
    virtual void onClickOpen() {}
    UIWorldPositionTracker* tracker() const;
    // Points the tracker at a building's anchor; null leaves it alone.
    void follow(engine::Transform* anchor);

    engine::Ref<engine::ui::Button> m_btnOpen;
    engine::Ref<UIWorldPositionTracker> m_tracker;
};

class UILandHouseButton : public UILandObjectButton {
public:
    void initialize() override;
    void onClickOpen() override;
};

class UILandFarmButton : public UILandObjectButton {
public:
    void initialize() override;
    void onClickOpen() override;
};

class UILandMarinaButton : public UILandObjectButton {
public:
    void initialize() override;
    void onClickOpen() override;
};

class UILandAltarButton : public UILandObjectButton {
public:
    void initialize() override;
    void onClickOpen() override;
};

class UILandObjectsPanel : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    // Initialises itself once shown, for a play window that does not.
    void start() override;
    // Shown only over the island: the buttons' trackers wake with the first
    // showing, once the island's camera exists.
    void setShown(bool shown);

    UILandHouseButton* uiLandHouseButton() const { return m_uiLandHouseButton.get(); }
    UILandFarmButton* uiLandFarmButton() const { return m_uiLandFarmButton.get(); }
    UILandMarinaButton* uiLandMarinaButton() const { return m_uiLandMarinaButton.get(); }
    UILandAltarButton* uiLandAltarButton() const { return m_uiLandAltarButton.get(); }

    // The panel of the open play window, or null.
    static UILandObjectsPanel* ofPlayWindow();
    // Builds the panel and its four buttons under parent (the play window).
    static UILandObjectsPanel* build(engine::Node parent);

    engine::Ref<UILandHouseButton> m_uiLandHouseButton;
    engine::Ref<UILandFarmButton> m_uiLandFarmButton;
    engine::Ref<UILandMarinaButton> m_uiLandMarinaButton;
    engine::Ref<UILandAltarButton> m_uiLandAltarButton;

private:
    bool m_initialized = false;
};
