/*
 * Runs window transitions as tweens and reports their end to the event base. Each run starts the
 * base run, begins its animation and watches one tween; when that tween completes, finish ends the
 * transition and the callback follows. A tween cut from outside is noticed in updateEvent, which
 * makes the transition idle without a callback.
 */
#include "game/ui/base/UIGameWindowEvent.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/base/UIGameWindow.h"

namespace {
using engine::tween::TweenPtr;

// The game's canvas-group fade: any fade on the group is cut, the start
// alpha is written at once, linear on unscaled time.
TweenPtr fadeGroup(engine::Entity* target, float start, float end, float duration) {
    auto* group = target->getOrAddComponent<engine::ui::CanvasGroup>();
    engine::tween::Tweens::kill(group);
    group->setAlpha(start);
    return engine::tween::fade(group, end, duration)->setEase(engine::tween::Ease::Linear)->setUnscaled();
}
}  // namespace

void UIGameWindowEvent::cancel() {
    // The tween is moved out before the kill, so a completion handler that fires during it no
    // longer matches the watched tween.
    TweenPtr tween = std::move(m_tween);
    m_tween.reset();
    if (tween) tween->kill();
    m_isRun = false;
}

void UIGameWindowEvent::updateEvent() {
    // Cut by someone else: idle again, with no callback.
    if (m_isRun && m_tween && !m_tween->isActive()) {
        m_tween.reset();
        m_isRun = false;
    }
    TLib::UIEvent::UIEvent::updateEvent();
}

void UIGameWindowEvent::complete() {
    // The tween is let go before end(), so a callback that starts a new run does not lose that
    // run's tween here.
    m_tween.reset();
    end();
}

void UIFadeWindowEventBase::run(engine::Entity* eventObject, TLib::UIEvent::Action callback) {
    UIGameWindowEvent::run(eventObject, std::move(callback));
    // With no target there is nothing to animate, and completing at once still lets the caller's
    // callback run.
    if (!eventObject) {
        complete();
        return;
    }
    TweenPtr tween = fadeGroup(eventObject, startAlpha(), endAlpha(), fadeDuration());
    watch(tween);
    engine::Ref<UIGameWindowEvent> self(this);
    // The handler holds the tween weakly, because a strong pointer stored inside the tween itself
    // would keep it alive for good.
    std::weak_ptr<engine::tween::Tween> weak = tween;
    tween->onComplete([self, weak] {
        // A later run replaced this tween: that run owns the ending.
        if (self && self->isRun() && self->watching(weak.lock().get())) self->finish();
    });
}

void UIScaleWindowEventBase::run(engine::Entity* eventObject, TLib::UIEvent::Action callback) {
    UIGameWindowEvent::run(eventObject, std::move(callback));
    if (!eventObject) {
        complete();
        return;
    }
    // This fade runs beside the scale for the same 0.15 s but is not watched; the scale alone ends
    // the transition.
    fadeGroup(eventObject, fadesIn() ? 0.f : 1.f, fadesIn() ? 1.f : 0.f, kDuration);
    auto* window = eventObject->getComponent<UIGameWindow>();
    engine::ui::RectTransform* panel = window ? window->windowTransform() : nullptr;
    // Without a panel the transition ends now, while the fade started above plays on.
    if (!panel) {
        complete();
        return;
    }
    engine::tween::Tweens::kill(panel);
    panel->setLocalScale(startScale());
    TweenPtr tween = engine::tween::scale(panel, endScale(), kDuration)->setEase(scaleEase())->setUnscaled();
    watch(tween);
    engine::Ref<UIGameWindowEvent> self(this);
    std::weak_ptr<engine::tween::Tween> weak = tween;
    tween->onComplete([self, weak] {
        if (self && self->isRun() && self->watching(weak.lock().get())) self->finish();
    });
}
