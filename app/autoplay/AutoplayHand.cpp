/*
 * Plays one gesture at a time as pointer and back-key input, spread over successive step() calls.
 * The factories fill in a Gesture, start() stores it and rewinds the frame count, and step()
 * advances it until m_busy clears. m_at holds the last position sent, so a release lifts the
 * pointer where it was left.
 */
#include "app/autoplay/AutoplayHand.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace autoplay {

Gesture Gesture::tap(engine::Vector2 at, std::string label) {
    Gesture g;
    g.kind = Kind::Tap;
    g.from = g.to = at;
    g.label = std::move(label);
    return g;
}

Gesture Gesture::hold(engine::Vector2 at, int maxFrames, std::function<bool(const View&)> until, std::string label) {
    Gesture g;
    g.kind = Kind::Hold;
    g.from = g.to = at;
    g.frames = std::max(1, maxFrames);
    g.until = std::move(until);
    g.label = std::move(label);
    return g;
}

Gesture Gesture::drag(engine::Vector2 from, engine::Vector2 to, int frames, std::string label) {
    Gesture g;
    g.kind = Kind::Drag;
    g.from = from;
    g.to = to;
    // With fewer than two frames the release would come before any move, and the drag would never
    // leave its starting point.
    g.frames = std::max(2, frames);
    g.label = std::move(label);
    return g;
}

Gesture Gesture::back(std::string label) {
    Gesture g;
    g.kind = Kind::Back;
    g.label = std::move(label);
    return g;
}

Gesture Gesture::wait(int frames, std::string label) {
    Gesture g;
    g.kind = Kind::Wait;
    g.frames = std::max(1, frames);
    g.label = std::move(label);
    return g;
}

void Hand::start(Gesture g) {
    // This also clears m_busy, so it must come before the new gesture is marked busy.
    if (m_down) release();
    m_gesture = std::move(g);
    m_busy = true;
    m_frame = 0;
}

void Hand::release() {
    if (m_down) engine::ui::Input::pointerUp(m_at);
    m_down = false;
    m_busy = false;
}

void Hand::step(const View& view) {
    if (!m_busy) return;
    const Gesture& g = m_gesture;
    const int f = m_frame++;
    switch (g.kind) {
        case Gesture::Kind::Wait:
            // A wait of 6 ends on its sixth step, where f is 5.
            if (f + 1 >= g.frames) m_busy = false;
            return;
        case Gesture::Kind::Back:
            engine::ui::Input::backKey();
            m_busy = false;
            return;
        case Gesture::Kind::Tap:
            if (f == 0) {
                m_at = g.from;
                engine::ui::Input::pointerDown(m_at);
                m_down = true;
            } else {
                release();
            }
            return;
        case Gesture::Kind::Hold:
            // The until test is first asked on the step after the press; when it is empty, only
            // the frame limit ends the hold.
            if (f == 0) {
                m_at = g.from;
                engine::ui::Input::pointerDown(m_at);
                m_down = true;
            } else if (f >= g.frames || (g.until && g.until(view))) {
                release();
            }
            return;
        case Gesture::Kind::Drag: {
            if (f == 0) {
                m_at = g.from;
                engine::ui::Input::pointerDown(m_at);
                m_down = true;
                return;
            }
            if (f >= g.frames) {
                release();
                return;
            }
            // With 5 frames, f runs from 1 to 4 and t is 0.25, 0.5, 0.75, 1: the last move reaches
            // the target, and the release follows at f = 5.
            const float t = static_cast<float>(f) / static_cast<float>(g.frames - 1);
            m_at = {g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t};
            engine::ui::Input::pointerMove(m_at);
            return;
        }
    }
}

}  // namespace autoplay
