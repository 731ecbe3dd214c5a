#pragma once
// The bot's hand: gestures played out over frames through the same input
// queue the window's mouse and fingers feed (and the test harness taps
// into). Each frame, before the frame runs, step() puts at most one pointer
// event into the queue, so a press and its release never fall in one frame.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace autoplay {

class View;

struct Gesture {
    enum class Kind { Tap, Hold, Drag, Back, Wait };
    Kind kind = Kind::Wait;
    std::string label;  // what a person would say it did: "tap GoButton"
    engine::Vector2 from;
    engine::Vector2 to;
    int frames = 1;  // how long a hold or drag lasts at most, or a wait
    // A hold lets go early once this holds (the gauge is full enough).
    std::function<bool(const View&)> until;

    static Gesture tap(engine::Vector2 at, std::string label);
    static Gesture hold(engine::Vector2 at, int maxFrames, std::function<bool(const View&)> until, std::string label);
    static Gesture drag(engine::Vector2 from, engine::Vector2 to, int frames, std::string label);
    static Gesture back(std::string label = "back key");
    static Gesture wait(int frames, std::string label = "wait");
};

class Hand {
public:
    bool busy() const { return m_busy; }
    void start(Gesture g);
    // Feeds this frame's event; the view is what the frame before showed.
    void step(const View& view);
    // Lets go at once (a pointer left down would hold the game).
    void release();
    const Gesture& current() const { return m_gesture; }
    bool pointerDown() const { return m_down; }

private:
    Gesture m_gesture;
    bool m_busy = false;
    bool m_down = false;
    int m_frame = 0;
    engine::Vector2 m_at;
};

}  // namespace autoplay
