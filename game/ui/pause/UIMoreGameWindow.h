#pragma once
// The more-game window: the cross-promotion panel and, at sea from the back
// key, the quit button, which asks and then saves and ends the game.
// Closing it lets game time run again unless the option window is open.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/time/TimeStop.h"
#include "game/ui/base/UIGameWindow.h"
#include "services/crossapp/UIControllers.h"

class UIMoreGameWindowCreateData : public UIGameWindowCreateData {
public:
    bool isShowQuitButton = false;
};

class UIMoreGameWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIMoreGameWindow/UIMoreGameWindow";

    engine::Ref<CrossApp::UI::UILandScapeController> m_uiLandScapeController;
    engine::Ref<engine::Entity> m_objQuitButton;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    // The quit button: the player confirms, then onQuitGame.
    void onAskQuitGame();
    void onQuitGame();
    using UIGameWindow::onClose;
    void onClose(TLib::Action lastCallback, float delay) override;
    // Opened at sea mid-cast: game time stays stopped until the window closes.
    void stopGameTime() { m_timeStop.hold(); }

private:
    engine::TimeStop m_timeStop{"MoreGameWindow"};
};
