#pragma once
// A button: pressed, released and clicked through the pointer, only while
// interactable (its own flag and every canvas group above).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v);
    // Its own flag and the canvas groups above, on an active, enabled button.
    bool isInteractable() const;
    bool isPressed() const { return m_pressed; }

    Event<>& clicked() { return m_onClick; }
    Event<>& pressed() { return m_onPress; }
    Event<>& released() { return m_onRelease; }
    Event<>::Id onClick(std::function<void()> fn) { return m_onClick.subscribe(std::move(fn)); }
    Event<>::Id onPress(std::function<void()> fn) { return m_onPress.subscribe(std::move(fn)); }
    Event<>::Id onRelease(std::function<void()> fn) { return m_onRelease.subscribe(std::move(fn)); }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onDisable() override { m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Event<> m_onClick, m_onPress, m_onRelease;
};

}  // namespace engine::ui
