#pragma once
// Tweens: a value moved from its start to an end over a duration, with an
// ease, a delay, loops (restart or yoyo; -1 loops forever), on game time
// (frozen at time scale 0) or unscaled time, and start, step and complete
// callbacks. A tween on a target dies silently with its target; killing a
// target's tweens does not complete them unless asked. A zero-duration
// tween writes its end value at once (its callbacks run at the next update).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
class Camera;
class Material;
class AudioSource;
namespace ui {
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    TweenPtr setEase(Ease e);
    TweenPtr setDelay(float seconds);
    // loops: 1 plays once; -1 forever.
    TweenPtr setLoops(int loops, LoopType type = LoopType::Restart);
    // On unscaled time: moves while game time is stopped.
    TweenPtr setUnscaled(bool unscaled = true);
    // Binds the tween's life to an object (value tweens).
    TweenPtr setTarget(const Object* target);
    TweenPtr onStart(Callback fn);
    TweenPtr onStep(Callback fn);
    TweenPtr onComplete(Callback fn);

    // complete: jump to the end state and run the complete callback first.
    void kill(bool complete = false);
    void complete() { kill(true); }

    bool isActive() const { return !m_dead; }
    bool isStarted() const { return m_started; }
    float duration() const { return m_duration; }
    float elapsed() const { return m_elapsed; }
    Ease ease() const { return m_ease; }
    int loops() const { return m_loops; }
    bool isUnscaled() const { return m_unscaled; }
    const Object* target() const;
    bool targetAlive() const;

    // The manager's step (dt of its clock).
    void step(float scaledDt, float unscaledDt);

protected:
    explicit Tween(float duration) : m_duration(duration) {}
    virtual void captureStart() = 0;
    // Eased progress: 0 is the start value, 1 the end value (may overshoot).
    virtual void applyProgress(float p) = 0;
    void begin();  // for the factories: registers, writes a zero-duration end at once

private:
    friend class Tweens;
    void finish(bool runComplete);
    void call(const Callback& fn);
    float finalProgress() const;

    float m_duration;
    float m_delay = 0;
    float m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_started = false;
    bool m_dead = false;
    bool m_hasTarget = false;
    std::shared_ptr<detail::Life> m_target;
    Callback m_onStart, m_onStep, m_onComplete;
};

// A tween through a getter and a setter.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration)
        : Tween(duration), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}
    // Starts from this value instead of the one read when the tween starts.
    TweenPtr from(V start) {
        m_start = start;
        m_hasStart = true;
        return shared_from_this();
    }
    V startValue() const { return m_start; }
    V endValue() const { return m_end; }

    static std::shared_ptr<ValueTween> make(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
        auto t = std::make_shared<ValueTween>(std::move(get), std::move(set), end, duration);
        t->begin();
        return t;
    }

protected:
    void captureStart() override {
        if (!m_hasStart && m_get) m_start = m_get();
        m_hasStart = true;
    }
    void applyProgress(float p) override {
        if (m_set) m_set(mix(m_start, m_end, p));
    }

private:
    static V mix(V a, V b, float p);
    std::function<V()> m_get;
    std::function<void(V)> m_set;
    V m_start{};
    V m_end;
    bool m_hasStart = false;
};

template <>
inline float ValueTween<float>::mix(float a, float b, float p) {
    return a + (b - a) * p;
}
template <>
inline Vector2 ValueTween<Vector2>::mix(Vector2 a, Vector2 b, float p) {
    return a + (b - a) * p;
}
template <>
inline Vector3 ValueTween<Vector3>::mix(Vector3 a, Vector3 b, float p) {
    return a + (b - a) * p;
}
template <>
inline Color ValueTween<Color>::mix(Color a, Color b, float p) {
    return a + (b - a) * p;
}
template <>
inline int64_t ValueTween<int64_t>::mix(int64_t a, int64_t b, float p) {
    if (p >= 1.f) return b;
    if (p <= 0.f) return a;
    return a + static_cast<int64_t>(std::llround(static_cast<double>(b - a) * p));
}

using FloatTween = ValueTween<float>;
using Vector2Tween = ValueTween<Vector2>;
using Vector3Tween = ValueTween<Vector3>;
using ColorTween = ValueTween<Color>;
using Int64Tween = ValueTween<int64_t>;

// Plain values by getter and setter (no target unless setTarget is called).
std::shared_ptr<FloatTween> to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
std::shared_ptr<Vector2Tween> to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                                 float duration);
std::shared_ptr<Vector3Tween> to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                                 float duration);
std::shared_ptr<ColorTween> to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
std::shared_ptr<Int64Tween> to(std::function<int64_t()> get, std::function<void(int64_t)> set, int64_t end,
                               float duration);
// A value from `from` to `to`, handed to onValue every step.
std::shared_ptr<FloatTween> value(float from, float to, float duration, std::function<void(float)> onValue);

// Targets. Each tween is bound to its target's life.
std::shared_ptr<Vector3Tween> move(Transform* t, Vector3 worldEnd, float duration);
std::shared_ptr<Vector3Tween> moveLocal(Transform* t, Vector3 localEnd, float duration);
std::shared_ptr<Vector3Tween> scale(Transform* t, Vector3 end, float duration);
std::shared_ptr<Vector3Tween> rotateLocal(Transform* t, Vector3 eulerEnd, float duration);
std::shared_ptr<Vector2Tween> anchorPos(ui::RectTransform* t, Vector2 end, float duration);
std::shared_ptr<Vector2Tween> sizeDelta(ui::RectTransform* t, Vector2 end, float duration);
std::shared_ptr<FloatTween> fade(ui::CanvasGroup* g, float alphaEnd, float duration);
std::shared_ptr<FloatTween> fade(ui::Graphic* g, float alphaEnd, float duration);
std::shared_ptr<ColorTween> color(ui::Graphic* g, Color end, float duration);
std::shared_ptr<FloatTween> fillAmount(ui::Image* i, float end, float duration);
std::shared_ptr<FloatTween> orthoSize(Camera* c, float end, float duration);
std::shared_ptr<FloatTween> materialFloat(Material* m, std::string property, float end, float duration);
std::shared_ptr<ColorTween> materialColor(Material* m, std::string property, Color end, float duration);
std::shared_ptr<FloatTween> volume(AudioSource* s, float end, float duration);

class Tweens {
public:
    // Kills the target's tweens; returns how many. Without complete no callback runs.
    static int kill(const Object* target, bool complete = false);
    static int killAll(bool complete = false);
    static bool isTweening(const Object* target);
    static size_t count();
    // The tween phase: advances every tween (called by the application).
    static void update();
    static void reset();
    // Registers a new tween (the factories do); a zero-duration one writes its end value here.
    static void add(TweenPtr t);
};

}  // namespace engine::tween
