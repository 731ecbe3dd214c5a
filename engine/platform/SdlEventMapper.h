#pragma once
// SDL events into the engine: the left mouse button and the first finger
// become the canvas pointer (screen pixels, origin bottom-left), Escape and
// the Android back key the back key, focus loss and gain the application's
// pause and resume, closing the window a quit.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine::platform {

class SdlEventMapper {
public:
    // Window size in window coordinates and drawable size in pixels (they differ on high-density screens).
    void setWindowSize(int windowW, int windowH, int drawableW, int drawableH);
    // Called on a resize or a change of the drawable size.
    void onResize(std::function<void()> fn) { m_onResize = std::move(fn); }
    // Called with true when the application goes to the background, false when it comes back.
    void onFocus(std::function<void(bool)> fn) { m_onFocus = std::move(fn); }

    // Handles one event; returns whether it was one of ours.
    bool handle(const SDL_Event& e);

    // A window point (origin top-left) as a screen point.
    Vector2 toScreen(float windowX, float windowY) const;
    bool focused() const { return m_focused; }

private:
    int m_windowW = 1, m_windowH = 1, m_drawableW = 1, m_drawableH = 1;
    bool m_focused = true;
    bool m_fingerDown = false;
    int64_t m_finger = 0;
    std::function<void()> m_onResize;
    std::function<void(bool)> m_onFocus;
};

}  // namespace engine::platform
