/*
 * Keeps one shared focus reference and sends typing, erasing and submitting to the field it names.
 * activate ends another field's edit before taking the focus, and deactivate gives it up and
 * reports the text. Edits finish in refresh, which shows the text and switches the placeholder.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Entity.h"
#include "engine/testing/ResetRegistry.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
Ref<InputField>& focus() {
    static auto* f = new Ref<InputField>;
    return *f;
}
}  // namespace

void InputField::setText(std::string text) {
    m_text = std::move(text);
    refresh();
}

bool InputField::isFocused() const { return focus().get() == this; }

void InputField::activate() {
    if (isFocused()) return;
    if (InputField* other = focused()) other->deactivate();
    focus() = Ref<InputField>(this);
    m_selected = true;
    refresh();
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // The focus goes first, so refresh draws no caret and a listener of onEndEdit already finds
    // the field unfocused.
    focus().reset();
    refresh();
    onEndEdit.invoke(m_text);
}

void InputField::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) activate();
}

void InputField::onDisable() { deactivate(); }

void InputField::onDestroy() {
    // Drops the focus without invoking onEndEdit.
    if (isFocused()) focus().reset();
}

InputField* InputField::focused() {
    InputField* f = focus().get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::typeIntoFocused(const std::string& utf8) {
    if (InputField* f = focused()) {
        f->m_text = f->m_selected ? utf8 : f->m_text + utf8;
        f->m_selected = false;
        f->refresh();
    }
}

void InputField::eraseInFocused() {
    InputField* f = focused();
    if (!f || f->m_text.empty()) return;
    if (f->m_selected) {
        f->m_selected = false;
        f->m_text.clear();
        f->refresh();
        return;
    }
    // Works on code points, so a multi-byte character goes as a whole: "né" takes three bytes and
    // becomes "n".
    std::u32string cps = decodeUtf8(f->m_text);
    cps.pop_back();
    f->m_text = encodeUtf8(cps);
    f->refresh();
}

void InputField::submitFocused() {
    if (InputField* f = focused()) f->deactivate();
}

void InputField::pointerPressed(Entity* hit) {
    InputField* f = focused();
    if (!f) return;
    // Climbs from the hit entity, so a press on a child of the field keeps the focus; a null hit
    // ends the edit.
    for (Entity* e = hit; e; e = e->parent())
        if (e == f->entity()) return;
    f->deactivate();
}

void InputField::clearFocus() { focus().reset(); }

void InputField::refresh() {
    // A caret shows where typing goes while the field has the keyboard.
    if (Text* t = m_textComponent.get()) t->setText(isFocused() ? m_text + "|" : m_text);
    if (Text* p = m_placeholder.get()) p->entity()->setActive(m_text.empty() && !isFocused());
}

}  // namespace engine::ui

WM_HARNESS_RESET(InputField, [] { engine::ui::InputField::clearFocus(); });
