#pragma once
// A touch panel: reports its pointer going down and up to callbacks. The
// drag and the flags the play HUD reads come with the interface.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class UITouchPanel : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    void setPointerDownCallback(std::function<void()> cb) { m_pointerDownCallback = std::move(cb); }
    void setPointerUpCallback(std::function<void()> cb) { m_pointerUpCallback = std::move(cb); }
    bool isPointerDown() const { return m_isPointerDown; }

    void onPointerDown(engine::ui::PointerEventData&) override {
        m_isPointerDown = true;
        if (m_pointerDownCallback) m_pointerDownCallback();
    }
    void onPointerUp(engine::ui::PointerEventData&) override {
        m_isPointerDown = false;
        if (m_pointerUpCallback) m_pointerUpCallback();
    }

private:
    std::function<void()> m_pointerDownCallback, m_pointerUpCallback;
    bool m_isPointerDown = false;
};
