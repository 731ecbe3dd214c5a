/*
 * Fills a message box from its creation data, shows the buttons its type calls for, and routes
 * each button press into the window's close with the matching callback. The data is copied first,
 * because the type it carries decides which buttons are switched on. Each widget reference is
 * tested before use, so a layout may leave widgets out.
 */
#include "framework/ui/UIMessageBox.h"

#include "framework/core/graphics/UIHelper.h"

namespace TLib {

void UIMessageBox::initialize(const std::shared_ptr<UIWindowCreateData>& createData) {
    UIWindow::initialize(createData);
    // Creation data of another class makes the cast null, and the box then keeps the type,
    // callbacks and texts it already has.
    if (auto* d = dynamic_cast<UIMessageBoxCreateData*>(createData.get())) {
        m_okCallback = d->okCallback;
        m_cancelCallback = d->cancelCallback;
        m_type = d->type;
        if (auto* t = m_title.get()) t->setText(d->title);
        if (auto* t = m_body.get()) t->setText(d->body);
    }
    if (auto* bg = m_bg.get()) UIHelper::setFullScreen(bg->transform());
    // All three go off first, so that a button left active by the layout doesn't stay on beside
    // the chosen ones.
    for (auto* b : {m_okCenter.get(), m_ok.get(), m_cancel.get()})
        if (b) b->setActive(false);
    if (m_type == eType::OkCancel) {
        if (auto* b = m_ok.get()) b->setActive(true);
        if (auto* b = m_cancel.get()) b->setActive(true);
    } else if (auto* b = m_okCenter.get()) {
        b->setActive(true);
    }
}

void UIMessageBox::onOk() { onClose(m_okCallback, 0.f); }
void UIMessageBox::onCancel() { onClose(m_cancelCallback, 0.f); }

namespace {
void setFirstText(engine::Entity* button, const std::string& text) {
    if (!button) return;
    if (auto* t = button->getComponentInChildren<engine::ui::Text>(true)) t->setText(text);
}
}  // namespace

void UIMessageBox::setOk(const std::string& text) {
    setFirstText(m_okCenter.get(), text);
    setFirstText(m_ok.get(), text);
}
void UIMessageBox::setCancel(const std::string& text) { setFirstText(m_cancel.get(), text); }

}  // namespace TLib
