/*
 * Opening the window hands its creation data to initialize, which decides whether the quit button
 * shows, points the promotion panel's log at analytics and then asks the panel for its data.
 * Quitting takes two steps: onAskQuitGame opens a yes/no message, and its yes callback runs
 * onQuitGame.
 */
#include "game/ui/pause/UIMoreGameWindow.h"

#include <memory>

#include "engine/Application.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "services/analytics/FirebaseAnalytics.h"

void UIMoreGameWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiLandScapeController), "m_uiLandScapeController is null");
    TLib::Console::assertion(static_cast<bool>(m_objQuitButton), "m_objQuitButton is null");
}

void UIMoreGameWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIMoreGameWindowCreateData>(createData);
    // The cast gives null for creation data of another type, and the button is then hidden just as
    // when the flag is off.
    if (m_objQuitButton) m_objQuitButton->setActive(data && data->isShowQuitButton);
    if (CrossApp::UI::UILandScapeController* panel = m_uiLandScapeController.get()) {
        // The log handler is set before RequestAppData, so events raised during the request
        // already reach analytics.
        panel->onLog = [](CrossApp::Log kind, const std::string& desc) {
            FirebaseAnalytics::logEvent("EventCrossApp", CrossApp::logName(kind), desc);
        };
        panel->RequestAppData();
    }
}

void UIMoreGameWindow::onAskQuitGame() {
    auto data = std::make_shared<UIMessageWindowCreateData>();
    data->messageType = UIMessageWindow::eType::YesNo;
    data->desc = StringHelper::get(eString::MsgAskQuit);
    // The message may outlive this window, so the callback holds a Ref and tests it before
    // quitting.
    data->yesCallback = [self = engine::Ref<UIMoreGameWindow>(this)] {
        if (self) self->onQuitGame();
    };
    WindowHelper::openMessageWindow(data);
}

void UIMoreGameWindow::onQuitGame() {
    if (GameSceneManager* scenes = GameSceneManager::instance()) {
        // Saving and the pause notifications come before quit, while the scene manager is still
        // there to do them.
        scenes->saveByPauseOrQuit();
        scenes->sendNotifyByPause(true);
    }
    engine::Application::quit(0);
}

void UIMoreGameWindow::onClose(TLib::Action lastCallback, float delay) {
    UIGameWindow::onClose(std::move(lastCallback), delay);
    m_timeStop.release();
}
