#pragma once
// A basic message box window: title, body, and OK or OK and cancel buttons.
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWindow.h"

namespace TLib {

class UIMessageBox : public UIWindow {
public:
    enum class eType { OkCenter = 0, OkCancel = 1 };

    // Set where the window is built.
    engine::Ref<engine::Entity> m_bg, m_okCenter, m_ok, m_cancel;
    engine::Ref<engine::ui::Text> m_title, m_body;

    void initialize(const std::shared_ptr<UIWindowCreateData>& createData) override;
    // Close the window; the callback runs once the manager has closed it.
    virtual void onOk();
    virtual void onCancel();
    virtual void setOk(const std::string& text);
    virtual void setCancel(const std::string& text);
    eType type() const { return m_type; }

private:
    Action m_okCallback;
    Action m_cancelCallback;
    eType m_type = eType::OkCenter;
};

class UIMessageBoxCreateData : public UIWindowCreateData {
public:
    std::string title;
    std::string body;
    Action okCallback;
    Action cancelCallback;
    UIMessageBox::eType type = UIMessageBox::eType::OkCenter;
};

}  // namespace TLib
