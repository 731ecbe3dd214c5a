/*
 * Keeps one process-wide list of tweens and advances it in Tweens::update. The factories build a
 * tween, bind it to a target where there is one, and register it; each step then spends the delay,
 * captures the start value, writes eased progress through the setter and runs the callbacks. A
 * tween ends by setting m_dead and stays in the list until the end of the next update. Callbacks
 * may kill or add tweens, so the code checks m_dead again after running them.
 */
#include "engine/tween/Tween.h"

#include "engine/testing/ResetRegistry.h"
#include <cmath>
#include <vector>

#include "engine/world/Camera.h"
#include "engine/core/Log.h"
#include "engine/world/Material.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {
// Never destroyed, so it can still be used while statics are torn down at exit.
std::vector<TweenPtr>& list() {
    static auto* l = new std::vector<TweenPtr>;
    return *l;
}

// The target is set before add, since add checks it and may call the getter and setter at once.
// The lambdas hold a raw pointer, so the target must not be null: null counts as "no target" and
// passes the alive check. Earlier tweens on the same property are not replaced; the one added
// later writes last in each update.
template <class V, class Get, class Set>
std::shared_ptr<ValueTween<V>> bound(const Object* target, Get get, Set set, V end, float duration) {
    auto t = std::make_shared<ValueTween<V>>(std::function<V()>(get), std::function<void(V)>(set), end, duration);
    t->setTarget(target);
    Tweens::add(t);
    return t;
}
}  // namespace

TweenPtr Tween::setEase(Ease e) {
    m_ease = e;
    return shared_from_this();
}
TweenPtr Tween::setDelay(float s) {
    // Ignored once the tween has started. For a zero-duration tween from a factory the end value
    // is already written by now, so a delay only puts off its callbacks.
    if (!m_started) m_delay = s > 0 ? s : 0;
    return shared_from_this();
}
TweenPtr Tween::setLoops(int loops, LoopType type) {
    // Leaves m_loops at -1 or at least 1, which step and finalProgress rely on.
    m_loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    m_loopType = type;
    return shared_from_this();
}
TweenPtr Tween::setUnscaled(bool u) {
    m_unscaled = u;
    return shared_from_this();
}
TweenPtr Tween::setTarget(const Object* target) {
    // Remembered apart from the pointer, so that a target that has gone is not taken for a tween
    // that never had one.
    m_hasTarget = target != nullptr;
    m_target = target ? target->life() : nullptr;
    return shared_from_this();
}
TweenPtr Tween::onStart(Callback fn) {
    m_onStart = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::onStep(Callback fn) {
    m_onStep = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::onComplete(Callback fn) {
    m_onComplete = std::move(fn);
    return shared_from_this();
}

const Object* Tween::target() const { return m_target ? m_target->target : nullptr; }

bool Tween::targetAlive() const {
    if (!m_hasTarget) return true;
    const Object* o = target();
    return o && !o->isDestroyed();
}

// An exception is logged and goes no further, so one bad callback does not stop the other tweens
// of the update.
void Tween::call(const Callback& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Log::exception(std::current_exception());
    }
}

// Needs a shared_ptr to own the tween already, so it can't be called from a constructor.
void Tween::begin() { Tweens::add(shared_from_this()); }

float Tween::finalProgress() const {
    // A yoyo of an even number of loops ends where it began.
    if (m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0) return 0.f;
    return 1.f;
}

// Jumps to the end state. With the target gone it only marks the tween dead: no write and no
// callback.
void Tween::finish(bool runComplete) {
    if (m_dead) return;
    if (!targetAlive()) {
        m_dead = true;
        return;
    }
    // A tween killed before its first step still needs its start value, as an even yoyo ends on
    // it, and its start callback comes before the complete one.
    if (!m_started) {
        m_started = true;
        captureStart();
        call(m_onStart);
    }
    applyProgress(finalProgress());
    // Dead before the callback runs, so a kill from inside it does nothing.
    m_dead = true;
    if (runComplete) call(m_onComplete);
}

void Tween::kill(bool complete) {
    if (m_dead) return;
    if (complete) {
        // Completing an endless tween would never end: it just stops at the end value.
        finish(true);
    } else {
        // The value stays where the last step left it.
        m_dead = true;
    }
}

void Tween::step(float scaledDt, float unscaledDt) {
    if (m_dead) return;
    if (!targetAlive()) {
        m_dead = true;
        return;
    }
    float dt = m_unscaled ? unscaledDt : scaledDt;
    if (m_delay > 0) {
        m_delay -= dt;
        if (m_delay > 0) return;
        // The time left over after the delay counts towards the tween: a delay of 0.1 with a step
        // of 0.25 leaves 0.15.
        dt = -m_delay;
        m_delay = 0;
    }
    if (!m_started) {
        m_started = true;
        // Read only now, after the delay, so the tween sets off from the value of this moment and
        // not of its creation.
        captureStart();
        call(m_onStart);
        // The start callback may have killed the tween or destroyed the target, and the setter
        // must not run then.
        if (m_dead || !targetAlive()) return;
    }
    m_elapsed += dt;
    // Handled apart to avoid dividing by the duration below; even an endless tween completes here.
    // The value is written again because setLoops may have changed the final progress since add.
    if (m_duration <= 0.f) {
        applyProgress(finalProgress());
        call(m_onStep);
        // A kill from the step callback ends here; if it asked for completion, the complete
        // callback has already run.
        if (m_dead) return;
        m_dead = true;
        call(m_onComplete);
        return;
    }
    // Endless loops never reach an infinite total.
    double total = m_loops < 0 ? INFINITY : static_cast<double>(m_duration) * m_loops;
    if (m_elapsed >= total) {
        applyProgress(finalProgress());
        call(m_onStep);
        if (m_dead) return;
        m_dead = true;
        call(m_onComplete);
        return;
    }
    // With a duration of 2 and 2.5 elapsed, loop is 1 and frac 0.25; a yoyo flips that to 0.75.
    // The flip comes before the ease, so the way back retraces the same curve. At time scale 0 the
    // same value is written again and the step callback still runs.
    double loop = std::floor(m_elapsed / m_duration);
    float frac = static_cast<float>((m_elapsed - loop * m_duration) / m_duration);
    if (m_loopType == LoopType::Yoyo && static_cast<int64_t>(loop) % 2 == 1) frac = 1.f - frac;
    applyProgress(evaluate(m_ease, frac));
    call(m_onStep);
}

// m_started stays false here, so the start callback still runs at the first step.
void Tweens::add(TweenPtr t) {
    if (t->m_duration <= 0.f && t->targetAlive()) {
        // Written at once; the callbacks follow at the first update.
        t->captureStart();
        t->applyProgress(t->finalProgress());
    }
    list().push_back(std::move(t));
}

void Tweens::update() {
    auto& l = list();
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    // Tweens added by callbacks start from the next update.
    size_t n = l.size();
    // Goes by index and holds its own pointer, because a callback may grow the list and move its
    // storage, or clear it through reset; the size check covers the latter.
    for (size_t i = 0; i < n && i < l.size(); ++i) {
        TweenPtr t = l[i];
        t->step(scaled, unscaled);
    }
    // Removed only after the pass, so the indices hold during it.
    std::erase_if(l, [](const TweenPtr& t) { return !t->isActive(); });
}

int Tweens::kill(const Object* target, bool complete) {
    // Tweens without a target also report null, so a null argument must not match them.
    if (!target) return 0;
    // Collected first: completing runs callbacks that may change the list.
    std::vector<TweenPtr> hits;
    for (auto& t : list())
        if (t->isActive() && t->target() == target) hits.push_back(t);
    for (auto& t : hits) t->kill(complete);
    return static_cast<int>(hits.size());
}

int Tweens::killAll(bool complete) {
    // Works on a copy for the same reason; tweens added by the callbacks are not in it and live
    // on.
    auto copy = list();
    int n = 0;
    for (auto& t : copy)
        if (t->isActive()) {
            t->kill(complete);
            ++n;
        }
    return n;
}

bool Tweens::isTweening(const Object* target) {
    for (auto& t : list())
        if (t->isActive() && target && t->target() == target) return true;
    return false;
}

// Counts rather than taking the list's size, as dead tweens stay in it until the next update.
size_t Tweens::count() {
    size_t n = 0;
    for (auto& t : list())
        if (t->isActive()) ++n;
    return n;
}

// Drops the tweens without running any callback.
void Tweens::reset() { list().clear(); }
WM_HARNESS_RESET(Tweens, [] { Tweens::reset(); });

// No target is bound, so whatever get and set refer to must outlive the tween, unless setTarget is
// called. With a zero duration both run before this returns.
std::shared_ptr<FloatTween> to(std::function<float()> get, std::function<void(float)> set, float end, float d) {
    return FloatTween::make(std::move(get), std::move(set), end, d);
}
std::shared_ptr<Vector2Tween> to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float d) {
    return Vector2Tween::make(std::move(get), std::move(set), end, d);
}
std::shared_ptr<Vector3Tween> to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float d) {
    return Vector3Tween::make(std::move(get), std::move(set), end, d);
}
std::shared_ptr<ColorTween> to(std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
    return ColorTween::make(std::move(get), std::move(set), end, d);
}
std::shared_ptr<Int64Tween> to(std::function<int64_t()> get, std::function<void(int64_t)> set, int64_t end, float d) {
    return Int64Tween::make(std::move(get), std::move(set), end, d);
}

std::shared_ptr<FloatTween> value(float from, float to, float d, std::function<void(float)> onValue) {
    auto t = std::make_shared<FloatTween>(nullptr, std::move(onValue), to, d);
    // Set before add, which captures the start at once for a zero duration; there is no getter to
    // read it from.
    t->from(from);
    Tweens::add(t);
    return t;
}

std::shared_ptr<Vector3Tween> move(Transform* t, Vector3 end, float d) {
    return bound<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end, d);
}
std::shared_ptr<Vector3Tween> moveLocal(Transform* t, Vector3 end, float d) {
    return bound<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, end, d);
}
std::shared_ptr<Vector3Tween> scale(Transform* t, Vector3 end, float d) {
    return bound<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end, d);
}
// Each angle is mixed as a plain number: from 350 to 10 it falls through 180 and does not take the
// short way past 360.
std::shared_ptr<Vector3Tween> rotateLocal(Transform* t, Vector3 end, float d) {
    return bound<Vector3>(
        t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->setLocalEulerAngles(v); }, end, d);
}
std::shared_ptr<Vector2Tween> anchorPos(ui::RectTransform* t, Vector2 end, float d) {
    return bound<Vector2>(
        t, [t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->setAnchoredPosition(v); }, end, d);
}
std::shared_ptr<Vector2Tween> sizeDelta(ui::RectTransform* t, Vector2 end, float d) {
    return bound<Vector2>(
        t, [t] { return t->sizeDelta(); }, [t](Vector2 v) { t->setSizeDelta(v); }, end, d);
}
std::shared_ptr<FloatTween> fade(ui::CanvasGroup* g, float end, float d) {
    return bound<float>(
        g, [g] { return g->alpha(); }, [g](float v) { g->setAlpha(v); }, end, d);
}
std::shared_ptr<FloatTween> fade(ui::Graphic* g, float end, float d) {
    return bound<float>(
        g, [g] { return g->alpha(); }, [g](float v) { g->setAlpha(v); }, end, d);
}
std::shared_ptr<ColorTween> color(ui::Graphic* g, Color end, float d) {
    return bound<Color>(
        g, [g] { return g->color(); }, [g](Color v) { g->setColor(v); }, end, d);
}
std::shared_ptr<FloatTween> fillAmount(ui::Image* i, float end, float d) {
    return bound<float>(
        i, [i] { return i->fillAmount(); }, [i](float v) { i->setFillAmount(v); }, end, d);
}
std::shared_ptr<FloatTween> orthoSize(Camera* c, float end, float d) {
    return bound<float>(
        c, [c] { return c->orthographicSize(); }, [c](float v) { c->setOrthographicSize(v); }, end, d);
}
// The lambdas keep their own copies of the property name.
std::shared_ptr<FloatTween> materialFloat(Material* m, std::string p, float end, float d) {
    return bound<float>(
        m, [m, p] { return m->getFloat(p); }, [m, p](float v) { m->setFloat(p, v); }, end, d);
}
std::shared_ptr<ColorTween> materialColor(Material* m, std::string p, Color end, float d) {
    return bound<Color>(
        m, [m, p] { return m->getColor(p); }, [m, p](Color v) { m->setColor(p, v); }, end, d);
}
std::shared_ptr<FloatTween> volume(AudioSource* s, float end, float d) {
    return bound<float>(
        s, [s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, end, d);
}

}  // namespace engine::tween
