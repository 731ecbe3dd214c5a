#pragma once
// The message windows: a plain message with a close button, OK, yes/no, or a
// toast that closes itself after a time; one with a picture; and the update
// prompt (a second template of the same window) above the loading screens.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIMessageWindow : public UIGameWindow {
public:
    enum class eType : int { None = 0, Ok = 1, YesNo = 2, Toast = 3 };
    using UIGameWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onClose() override;
    void onClickYes();
    void onClickNo();

    engine::Ref<engine::ui::Button> m_btnClose;
    engine::Ref<engine::ui::Button> m_btnOk;
    engine::Ref<engine::ui::Button> m_btnYes;
    engine::Ref<engine::ui::Button> m_btnNo;
    engine::Ref<engine::ui::Text> m_desc;

protected:
    float m_closeToastDuration = 0;
    TLib::Action m_yesCallback;
    TLib::Action m_noCallback;
    TLib::Action m_closeCallback;

private:
    engine::Routine coCloseToast(float seconds);
    engine::RoutineHandle m_coCloseToast;
};

class UIMessageWindowCreateData : public UIGameWindowCreateData {
public:
    UIMessageWindow::eType messageType = UIMessageWindow::eType::None;
    std::string desc;
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
    float closeToastDuration = 0;
};

class UIImageMessageWindowCreateData : public UIMessageWindowCreateData {
public:
    std::string spriteName;
};

class UIImageMessageWindow : public UIMessageWindow {
public:
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    engine::Ref<engine::ui::Image> m_imgIcon;
};
