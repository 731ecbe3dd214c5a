#pragma once
// Toasts: a line of text that closes by itself once its delay has passed
// after the fade-in (unscaled time, so it closes while game time is
// stopped); with a picture, with a title for cut scenes, or with a list of
// acquired items.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/window/UIAcquireLayoutGroup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIToastWindowCreateData : public UIGameWindowCreateData {
public:
    std::string desc;
    float closeDelay = 1.f;
};

class UIImageToastWindowCreateData : public UIToastWindowCreateData {
public:
    std::string spriteName;
};

class UICutSceneToastWindowCreateData : public UIToastWindowCreateData {
public:
    std::string title;
};

class UIAcquireToastWindowCreateData : public UIToastWindowCreateData {
public:
    std::string titleName;
    std::vector<std::string> spriteNames;
    std::vector<int> counts;
};

class UIToastWindow : public UIGameWindow {
public:
    using UIGameWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onClose() override { UIGameWindow::onClose(TLib::Action{}, 0.f); }
    void onOpenEventDone() override;

    float closeDelay() const { return m_closeDelay; }

    engine::Ref<engine::ui::Text> m_desc;

protected:
    float m_closeDelay = 1.f;
    TLib::Action m_closeCallback;

private:
    engine::Routine coClose(float delay);
    engine::RoutineHandle m_coClose;
};

class UIImageToastWindow : public UIToastWindow {
public:
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    engine::Ref<engine::ui::Image> m_imgIcon;
};

class UICutSceneToastWindow : public UIToastWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    engine::Ref<engine::ui::Text> m_textTitle;
};

class UIAcquireToastWindow : public UIToastWindow {
public:
    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kNextDelay = 0.15f;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    engine::Ref<UIAcquireLayoutGroup> m_layoutGroup;
    engine::Ref<engine::ui::Text> m_textTitle;
};
