/*
 * Shows a text whose message type decides which buttons are active and whether the window closes
 * by itself. initialize copies the record's callbacks and duration into members, because the
 * clicks come after the record has been read. The yes and no handlers hand their callback to the
 * base window's close, while the toast routine ends in the plain onClose. The picture window runs
 * the same initialize and then sets its image.
 */
#include "game/ui/window/UIMessageWindow.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/window/WindowSprites.h"

void UIMessageWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnClose), "m_btnClose is null");
    TLib::Console::assertion(static_cast<bool>(m_btnOk), "m_btnOk is null");
    TLib::Console::assertion(static_cast<bool>(m_btnYes), "m_btnYes is null");
    TLib::Console::assertion(static_cast<bool>(m_btnNo), "m_btnNo is null");
    TLib::Console::assertion(static_cast<bool>(m_desc), "m_desc is null");
}

void UIMessageWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIMessageWindowCreateData>(createData);
    // Stands in for a missing record or one of another type, which gives an empty text with only
    // the close button.
    const UIMessageWindowCreateData defaults;
    const UIMessageWindowCreateData& d = data ? *data : defaults;
    m_yesCallback = d.yesCallback;
    m_noCallback = d.noCallback;
    m_closeCallback = d.closeCallback;
    m_closeToastDuration = d.closeToastDuration;
    if (m_desc) TextExtension::setText(m_desc.get(), d.desc);

    auto show = [](const engine::Ref<engine::ui::Button>& button, bool on) {
        if (button) button->entity()->setActive(on);
    };
    // All four buttons are set on each call, so nothing remains from an earlier type. YesNo turns
    // on two of them, and Toast matches none and shows no button.
    show(m_btnClose, d.messageType == eType::None);
    show(m_btnOk, d.messageType == eType::Ok);
    show(m_btnYes, d.messageType == eType::YesNo);
    show(m_btnNo, d.messageType == eType::YesNo);
    // A routine from an earlier initialize would close the window at the old time, so it is
    // stopped before a new one may start.
    if (m_coCloseToast) stopRoutine(m_coCloseToast);
    m_coCloseToast.reset();
    if (d.messageType == eType::Toast) m_coCloseToast = startRoutine(coCloseToast(m_closeToastDuration));
}

engine::Routine UIMessageWindow::coCloseToast(float seconds) {
    // Game time: a toast message waits while time is stopped.
    co_await engine::waitSeconds(seconds);
    // The handle is dropped before closing, since this routine is finishing by itself and must not
    // be stopped through it.
    m_coCloseToast.reset();
    onClose();
}

void UIMessageWindow::onClose() { UIGameWindow::onClose(TLib::Action{}, 0.f); }

void UIMessageWindow::onClickYes() { UIGameWindow::onClose(m_yesCallback, 0.f); }

void UIMessageWindow::onClickNo() { UIGameWindow::onClose(m_noCallback, 0.f); }

void UIImageMessageWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIMessageWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIImageMessageWindowCreateData>(createData);
    if (data && m_imgIcon) WindowSprites::apply(m_imgIcon.get(), data->spriteName);
}
