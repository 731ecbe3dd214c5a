#pragma once
// The game's cut scenes: a touch panel that speeds the timeline up fivefold
// while held, the day cycle held at the row's value while it plays, and the
// toast the timeline asks for; and the kinds with their own set-up of the
// camera and the play window.
#include <memory>

#include "engine/core/Object.h"
#include "game/data/tables/CutSceneTable.h"
#include "game/flow/cutscene/CutScene.h"
#include "game/ui/base/eWindow.h"

class DayController;
class UITouchPanel;
class TimelineSpeedController;

class GameCutSceneCreateData : public CutSceneCreateData {
public:
    const CutSceneRow* cutSceneRow = nullptr;
    bool useForceSpeedUp = false;
    bool useSpeedUpSignal = false;
};

class GameCutScene : public CutScene {
public:
    static constexpr float kSpeedUp = 5.f;
    static constexpr const char* kToastWindow = eWindow::CutSceneToastWindow;

    void awake() override;
    void initialize(std::shared_ptr<CutSceneCreateData> createData) override;
    void onCanSpeedUp() { m_canSpeedUp = true; }
    void onSpeedUp();
    void onSpeedNormal();
    virtual void onOpenToast();
    void onDone() override;

    bool useSpeedUp() const { return m_useSpeedUp; }
    bool canSpeedUp() const { return m_canSpeedUp; }
    const CutSceneRow* cutSceneRow() const { return m_cutSceneRow; }
    // The speed the panel asks for (1 or 5); the timeline's root speed is
    // this times what a speed controller on the timeline asks for.
    float speedUp() const { return m_speedUp; }

    // Set in the template.
    engine::Ref<UITouchPanel> m_uiTouchPanel;
    bool m_useSpeedUp = false;

protected:
    void bindSignals(engine::Timeline& timeline) override;
    void applySpeed();

    bool m_canSpeedUp = false;
    const CutSceneRow* m_cutSceneRow = nullptr;
    engine::Ref<DayController> m_dayController;
    float m_prevDayEvaluate = 0;
    float m_speedUp = 1;
};

class IntroCutScene : public GameCutScene {
public:
    void initialize(std::shared_ptr<CutSceneCreateData> createData) override;
    void onStartBgm();
    void onDone() override;

protected:
    void bindSignals(engine::Timeline& timeline) override;
};

class BoxContactCutScene : public GameCutScene {
public:
    void awake() override;
    void initialize(std::shared_ptr<CutSceneCreateData> createData) override;
    void onDone() override;

    engine::Ref<engine::Entity> m_contentHolder;  // set in the template
    engine::Ref<engine::Entity> m_objBoxContent;
};

// The house, farm and marina upgrades and the farm animals: the island
// camera is let go for the cut scene and put back on the island after it.
class LandCutScene : public GameCutScene {
public:
    void initialize(std::shared_ptr<CutSceneCreateData> createData) override;
    void onDone() override;
};
class AnimalCutScene : public LandCutScene {};
class BuildCutScene : public LandCutScene {};

class CartoonCutScene : public GameCutScene {
public:
    void onDone() override;
};
