/*
 * Translates SDL events into calls on Application and ui::Input. Mouse and finger positions both
 * end up in drawable pixels with the origin at the bottom left, so setWindowSize() has to supply
 * the sizes before positions mean anything. Two pieces of state filter the stream: the focus flag
 * drops repeated focus changes, and the owning finger keeps other touches away from the single
 * pointer.
 */
#include "engine/platform/SdlEventMapper.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/ui/EventSystem.h"

namespace engine::platform {

// The window size is settled first because a missing drawable size falls back to it, which makes
// the scale 1. No stored size can be zero, so the divisions in toScreen() are defined.
void SdlEventMapper::setWindowSize(int windowW, int windowH, int drawableW, int drawableH) {
    m_windowW = windowW > 0 ? windowW : 1;
    m_windowH = windowH > 0 ? windowH : 1;
    m_drawableW = drawableW > 0 ? drawableW : m_windowW;
    m_drawableH = drawableH > 0 ? drawableH : m_windowH;
}

// With an 800x600 window and a 1600x1200 drawable both scales are 2, so window point (100, 50)
// becomes (200, 1100).
Vector2 SdlEventMapper::toScreen(float x, float y) const {
    float sx = static_cast<float>(m_drawableW) / m_windowW, sy = static_cast<float>(m_drawableH) / m_windowH;
    return {x * sx, m_drawableH - y * sy};
}

bool SdlEventMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::quit(); return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Application::quit(); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising can bring both events; the flag lets only the first one through,
                    // so focus and pause are notified once. The callback receives the new focus
                    // state, false here.
                    if (m_focused) {
                        m_focused = false;
                        Application::notifyFocus(false);
                        Application::notifyPause(true);
                        if (m_onFocus) m_onFocus(false);
                    }
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (!m_focused) {
                        m_focused = true;
                        Application::notifyFocus(true);
                        Application::notifyPause(false);
                        if (m_onFocus) m_onFocus(true);
                    }
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // The new size is not stored here: toScreen() keeps the old scale until
                    // setWindowSize() is called again.
                    if (m_onResize) m_onResize();
                    return true;
                default: return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are dropped, as the finger events below
            // already drive the pointer and a press would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                ui::Input::pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else ui::Input::pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            ui::Input::pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        // Finger positions arrive as fractions of the window, so they scale by the drawable size
        // directly: (0.25, 0.25) on 1600x1200 gives (400, 900).
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // One pointer: the first finger down owns it until it lifts.
            Vector2 p{e.tfinger.x * m_drawableW, (1.f - e.tfinger.y) * m_drawableH};
            if (e.type == SDL_FINGERDOWN) {
                if (m_fingerDown) return false;
                m_fingerDown = true;
                m_finger = e.tfinger.fingerId;
                ui::Input::pointerDown(p);
            } else {
                // Events of a finger that does not own the pointer are ignored. A second finger
                // still down when the owner lifts does not take over; it has to lift and touch
                // again.
                if (!m_fingerDown || e.tfinger.fingerId != m_finger) return false;
                if (e.type == SDL_FINGERUP) {
                    m_fingerDown = false;
                    ui::Input::pointerUp(p);
                } else {
                    ui::Input::pointerMove(p);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding Escape sends one backKey() and holding Backspace
            // erases once.
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                ui::Input::backKey();
                return true;
            }
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                ui::Input::submitText();
                return true;
            }
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                ui::Input::eraseText();
                return true;
            }
            return false;
        case SDL_TEXTINPUT:
            // Typed characters come in through this event; the key presses above serve only as
            // commands.
            ui::Input::typeText(e.text.text);
            return true;
        default: return false;
    }
}

}  // namespace engine::platform
