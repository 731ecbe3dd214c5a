#pragma once
// The base of every tutorial step: the open delay, the fade in, stopping
// game time, recording completion, the fade out, the close delay and the
// disposal. A step kind adds what the player must do before it completes.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/time/TimeStop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/tables/TutorialTable.h"

class Tutorial;

struct TutorialCreateData {
    std::function<void(Tutorial*)> closeCallback;
    TutorialRow tutorialRow;
};

class Tutorial : public engine::Component {
public:
    void awake() override;

    virtual void initialize(const TutorialCreateData& createData);
    virtual void begin();
    virtual void close();
    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

    // Saves the completion of the step's row and logs it.
    void complete();
    void setCanvasAlpha(float alpha);
    void forceDisposeEvent();

    // The skip button: asks whether to skip every tutorial.
    void onSkipAll();

    // Hooks the templates bind to their dispose event, tap event or buttons.
    void onEventCloseWindow();
    void onEventActiveFishingButton();
    void onEventActiveMainUI();
    void onEventActiveGoButton();
    void onOpenFishFarmTipWindow();

    engine::ui::RectTransform* blockCircle() const { return m_blockCircle.get(); }
    const TutorialRow* tutorialRow() const { return m_tutorialRow ? &*m_tutorialRow : nullptr; }
    bool isTweening() const { return m_isTweening; }
    bool isDelay() const { return m_isDelay; }
    bool isOpenSkipWindow() const { return m_isOpenSkipWindow; }
    bool isSkipping() const { return m_isSkipping; }
    int tutorialId() const { return m_tutorialRow ? m_tutorialRow->id : 0; }
    int nextTutorialId() const { return m_tutorialRow ? m_tutorialRow->nextId : 0; }
    bool useTimeStop() const { return m_tutorialRow && m_tutorialRow->useTimeStop; }

    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::ui::RectTransform> m_blockCircle;
    engine::Event<> m_disposeEvent;
    engine::Ref<engine::Entity> m_objSkip;

protected:
    // Real seconds of the row's fade in (0 without a row).
    float fadeOpenTime() const { return m_tutorialRow ? m_tutorialRow->fadeOpenTime : 0.f; }

    std::optional<TutorialRow> m_tutorialRow;
    std::function<void(Tutorial*)> m_closeCallback;
    bool m_isTweening = false;
    bool m_isDelay = false;
    bool m_isPrevTimeStop = false;
    // The row's stop of game time, from initialise to the end of the close
    // delay; the skip question's while it is open. Both go with the step.
    engine::TimeStop m_timeStop{"Tutorial"};
    engine::TimeStop m_skipTimeStop{"TutorialSkipQuestion"};
    bool m_isOpenSkipWindow = false;
    bool m_isSkipping = false;

private:
    engine::Routine coOpenDelay(float seconds);
    engine::Routine coCloseDelay(float seconds);
    bool m_disposed = false;
};
