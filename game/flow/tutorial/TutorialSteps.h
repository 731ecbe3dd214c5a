#pragma once
// The eight kinds of tutorial step. Each waits for what the player must do
// (tap anywhere, press a highlighted button, steer the boat, look at a map,
// or just wait), then completes and closes through the base.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/base/UIWindowBlock.h"
#include "game/data/keys/eBuildingType.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialTagListener.h"


// Scales and moves a step's highlight circle onto a tagged target: from three
// times the target's size to one and a half times, eased out over `duration`
// on real time. `onEnd` runs when the circle settles.
void drawHighlightCircle(engine::ui::RectTransform* circle, TutorialTagListener* listener, float duration,
                         std::function<void()> onEnd);

class TapTutorial : public Tutorial {
public:
    static constexpr float kTapDelay = 0.3f;

    void awake() override;
    void initialize(const TutorialCreateData& createData) override;
    void begin() override;
    void Dispose(bool disposing) override;
    void onClick();

    bool isDoneTapDelay() const { return m_isDoneTapDelay; }

    engine::Event<> m_tapEvent;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<UIWindowBlock> m_block;

protected:
    bool m_isDoneTapDelay = false;

private:
    engine::Routine coTapDelay();
    engine::Routine coBackKey();
};

class TapFocusTutorial : public TapTutorial {
public:
    void begin() override;
    TutorialTagListener* listener() const { return m_listener.get(); }

private:
    engine::Ref<TutorialTagListener> m_listener;
};

class ClickTutorial : public Tutorial {
public:
    void initialize(const TutorialCreateData& createData) override;
    void begin() override;
    void Dispose(bool disposing) override;
    void onClick();

    engine::ui::Button* button() const { return m_button.get(); }
    // The ring has settled and the button takes presses above the step.
    bool isButtonRaised() const { return m_isButtonRaised; }

    engine::Ref<engine::Entity> m_objBlock;

protected:
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Canvas> m_buttonCanvas;
    engine::Ref<TutorialTagListener> m_listener;

private:
    // Puts back the button's canvas as it was found, or removes the one this step added.
    void restoreButtonCanvas();
    engine::Event<>::Id m_clickId = 0;
    bool m_isButtonRaised = false;
    bool m_addedCanvas = false;
    bool m_prevOverrideSorting = false;
    int m_prevSortingOrder = 0;
};

class ClickLandBuildingTutorial : public ClickTutorial {
public:
    static constexpr float kCameraMoveTime = 1.f;
    static constexpr float kWaitAfterMove = 0.5f;

    void begin() override;
    // The island x the camera moves to: the building's button anchor, 0 for any other type.
    float targetX() const;

    eBuildingType m_buildingType = eBuildingType::House;

private:
    engine::Routine coWaitThenBegin();
};

class MoveTutorial : public Tutorial {
public:
    static constexpr float kTargetX = 2.0f;

    void awake() override;
    void begin() override;

    engine::Ref<engine::Entity> m_objLeft;
    engine::Ref<engine::Entity> m_objRight;

private:
    engine::Routine coMove();
};

class ObserveMapTutorial : public Tutorial {
public:
    static constexpr double kSlowAcceleration = 0.35;

    void begin() override;

private:
    engine::Routine coWait();
};

class PopupTutorial : public Tutorial {
public:
    void onClick();
};

class ReelingTutorial : public Tutorial {
public:
    static constexpr float kAutoCloseTime = 5.f;

    void awake() override;
    void initialize(const TutorialCreateData& createData) override;
    void begin() override;
    // The OK button or the timer: only the first completes the step.
    void onClick();
    void onApplicationPause(bool paused) override;

    engine::Ref<engine::ui::Button> m_btnOk;
    engine::Ref<engine::Entity> m_objSkeleton;

private:
    engine::Routine coAutoClose();
    engine::RoutineHandle m_coAutoClose;
    bool m_isClicked = false;
    // Stops game time over the line whatever the row says, until the first trigger.
    engine::TimeStop m_reelingTimeStop{"ReelingTutorial"};
};
