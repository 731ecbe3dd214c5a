#pragma once
// The window that holds a cast while the game was in the background. Game
// time is stopped while it is open; the player resumes at once or after a
// count-down that runs on real time. Either way the window closes at once,
// without its close transition, and the HUD under it is restored.
#include "engine/core/Object.h"
#include "engine/time/TimeStop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/base/UIGameWindow.h"

class UIPauseWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIPauseWindow/UIPauseWindow";

    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::ui::RectTransform> m_rectText;
    int m_defaultCount = 3;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onResume();
    void runCountDown();
    void reset();
    // Game time stays stopped until the player resumes or the window goes.
    void stopGameTime() { m_timeStop.hold(); }

    int count() const { return m_count; }
    bool isRunCountDown() const { return m_isRunCountDown; }

protected:
    void Dispose(bool disposing) override;

private:
    void countStep(int loopsLeft);
    void showCount();
    void resumePlay();
    void killTweens();

    int m_count = 0;
    bool m_isRunCountDown = false;
    engine::TimeStop m_timeStop{"PauseWindow"};
};
