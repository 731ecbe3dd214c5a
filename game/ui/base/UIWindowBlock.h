#pragma once
// The backdrop of a window: it catches every touch that misses the window's
// panel and runs its callback when a press is released on it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class UIWindowBlock : public engine::Component,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerDownHandler {
public:
    void awake() override;
    void onPointerClick(engine::ui::PointerEventData&) override {}
    void onPointerDown(engine::ui::PointerEventData&) override {}
    void onPointerUp(engine::ui::PointerEventData&) override {
        if (m_callback) {
            auto callback = m_callback;
            callback();
        }
    }
    void setOnClick(std::function<void()> callback) { m_callback = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(m_callback); }

private:
    bool m_isClicked = false;
    std::function<void()> m_callback;
};
