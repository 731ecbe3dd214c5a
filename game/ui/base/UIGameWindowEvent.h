#pragma once
// The window transitions: fades of a window or of the window it covers, and
// scale pops of a window's panel, on unscaled time. Each marks itself running
// until its animation completes and then calls back.
//
// A transition whose animation is cut (another fade started on the same
// canvas group, the window closed while it opens) would otherwise stay
// "running" for good, and a kept window would refuse its next opening; so a
// cut transition goes idle without calling back.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIEvent.h"

enum class eGameWindowEvent : int { Open = 0, Close = 1, PrevActive = 2, PrevDeactive = 3 };

class UIGameWindowEvent : public TLib::UIEvent::UIEvent {
public:
    eGameWindowEvent gameWindowEvent() const { return m_gameWindowEvent; }
    eGameWindowEvent m_gameWindowEvent = eGameWindowEvent::Open;

    // Stops the animation where it stands; the transition goes idle and its
    // callback never runs.
    void cancel();
    void updateEvent() override;

    // For the animation's completion: whether it is the one this run watches, and the ending.
    bool watching(const engine::tween::Tween* tween) const { return tween && tween == m_tween.get(); }
    void finish() { complete(); }

protected:
    // The tween whose completion ends the transition.
    void watch(engine::tween::TweenPtr tween) { m_tween = std::move(tween); }
    // Ends the transition (running flag off, then the callback).
    void complete();

private:
    engine::tween::TweenPtr m_tween;
};

// Fades the target's canvas group (added when missing) from one alpha to another.
class UIFadeWindowEventBase : public UIGameWindowEvent {
public:
    void run(engine::Entity* eventObject, TLib::UIEvent::Action callback) override;

protected:
    virtual float startAlpha() const = 0;
    virtual float endAlpha() const = 0;
    virtual float fadeDuration() const = 0;
};

class UIFadeInWindowEvent : public UIFadeWindowEventBase {
public:
    // Declared for templates; the fade uses its fixed values.
    float fromAlpha = 0, toAlpha = 1, duration = 0.3f;
    engine::tween::Ease ease = engine::tween::Ease::Linear;

protected:
    float startAlpha() const override { return 0.f; }
    float endAlpha() const override { return 1.f; }
    float fadeDuration() const override { return 0.3f; }
};

class UIFadeOutWindowEvent : public UIFadeWindowEventBase {
public:
    float fromAlpha = 1, toAlpha = 0, duration = 0.3f;
    engine::tween::Ease ease = engine::tween::Ease::Linear;

protected:
    float startAlpha() const override { return 1.f; }
    float endAlpha() const override { return 0.f; }
    float fadeDuration() const override { return 0.3f; }
};

class UIFadeInPrevWindowEvent : public UIFadeWindowEventBase {
protected:
    float startAlpha() const override { return 0.f; }
    float endAlpha() const override { return 1.f; }
    float fadeDuration() const override { return 0.28f; }
};

class UIFadeOutPrevWindowEvent : public UIFadeWindowEventBase {
protected:
    float startAlpha() const override { return 1.f; }
    float endAlpha() const override { return 0.f; }
    float fadeDuration() const override { return 0.28f; }
};

// Fades the target in or out over 0.15 s and scales its window's panel.
class UIScaleWindowEventBase : public UIGameWindowEvent {
public:
    static constexpr float kDuration = 0.15f;
    void run(engine::Entity* eventObject, TLib::UIEvent::Action callback) override;

protected:
    virtual bool fadesIn() const = 0;
    virtual engine::Vector3 startScale() const = 0;
    virtual engine::Vector3 endScale() const = 0;
    virtual engine::tween::Ease scaleEase() const = 0;
};

class UIScaleUpWindowEvent : public UIScaleWindowEventBase {
protected:
    bool fadesIn() const override { return true; }
    engine::Vector3 startScale() const override { return {0.7f, 0.7f, 0.7f}; }
    engine::Vector3 endScale() const override { return {1, 1, 1}; }
    engine::tween::Ease scaleEase() const override { return engine::tween::Ease::OutQuad; }
};

class UIScaleDownWindowEvent : public UIScaleWindowEventBase {
protected:
    bool fadesIn() const override { return false; }
    engine::Vector3 startScale() const override { return {1, 1, 1}; }
    engine::Vector3 endScale() const override { return {0.7f, 0.7f, 0.7f}; }
    engine::tween::Ease scaleEase() const override { return engine::tween::Ease::InQuad; }
};

class UIScaleUpYWindowEvent : public UIScaleWindowEventBase {
protected:
    bool fadesIn() const override { return true; }
    engine::Vector3 startScale() const override { return {1, 0.7f, 1}; }
    engine::Vector3 endScale() const override { return {1, 1, 1}; }
    engine::tween::Ease scaleEase() const override { return engine::tween::Ease::OutQuad; }
};

class UIScaleDownYWindowEvent : public UIScaleWindowEventBase {
protected:
    bool fadesIn() const override { return false; }
    engine::Vector3 startScale() const override { return {1, 1, 1}; }
    engine::Vector3 endScale() const override { return {1, 0.7f, 1}; }
    engine::tween::Ease scaleEase() const override { return engine::tween::Ease::InQuad; }
};
