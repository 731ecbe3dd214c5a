/*
 * Runs each tween in one fixed order: check the target, kill its old tweens, write the start
 * value, build the tween towards the end value, then let finish apply easing, clock, delay and
 * callbacks. The Entity overloads only find the component and forward to the component overload,
 * where the kill and the start value happen. The move and color helpers take no delay and hand
 * finish 0.
 */
#include "game/flow/helper/TweenHelper.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"

namespace {
using engine::tween::TweenPtr;

// Takes the callbacks by value so they can be moved on into the tween. An empty one is skipped,
// because calling an empty std::function throws.
void finish(const TweenPtr& t, bool isUnscaledTime, engine::tween::Ease ease, TweenHelper::Callback startCallback,
            TweenHelper::Callback endCallback, float delay) {
    t->setEase(ease)->setUnscaled(isUnscaledTime)->setDelay(delay);
    if (startCallback) t->onStart(std::move(startCallback));
    if (endCallback) t->onComplete(std::move(endCallback));
}

// Reports a null target and also returns the result, so the caller can leave even if the assertion
// lets execution go on. On null nothing is tweened and neither callback is registered.
bool checked(const void* target) {
    TLib::Console::assertion(target != nullptr, "target is null");
    return target != nullptr;
}
}  // namespace

void TweenHelper::fillAmount(engine::ui::Image* image, float start, float end, float duration, bool isUnscaledTime,
                             Ease ease, Callback startCallback, Callback endCallback, float delay) {
    if (!checked(image)) return;
    // The kill goes by the image itself, not by the kind of tween, so a fill also stops a color
    // fade running on the same image, and fadeImageColor stops a fill.
    engine::tween::Tweens::kill(image);
    image->setFillAmount(start);
    finish(engine::tween::fillAmount(image, end, duration), isUnscaledTime, ease, std::move(startCallback),
           std::move(endCallback), delay);
}

void TweenHelper::fadeCanvasGroup(engine::ui::CanvasGroup* canvasGroup, float start, float end, float duration,
                                  bool isUnscaledTime, Ease ease, Callback startCallback, Callback endCallback,
                                  float delay) {
    if (!checked(canvasGroup)) return;
    engine::tween::Tweens::kill(canvasGroup);
    // Written straight away, outside the delay: with start 0, end 1 and delay 0.5 the group
    // already shows 0 while the tween waits.
    canvasGroup->setAlpha(start);
    finish(engine::tween::fade(canvasGroup, end, duration), isUnscaledTime, ease, std::move(startCallback),
           std::move(endCallback), delay);
}

void TweenHelper::fadeCanvasGroup(engine::Entity* gameObject, float start, float end, float duration,
                                  bool isUnscaledTime, Ease ease, Callback startCallback, Callback endCallback,
                                  float delay) {
    if (!checked(gameObject)) return;
    // The tween belongs to the canvas group, not to the entity, so calls through either overload
    // replace each other's fade.
    fadeCanvasGroup(gameObject->getOrAddComponent<engine::ui::CanvasGroup>(), start, end, duration, isUnscaledTime,
                    ease, std::move(startCallback), std::move(endCallback), delay);
}

void TweenHelper::moveRectTransform(engine::ui::RectTransform* rect, engine::Vector2 start, engine::Vector2 end,
                                    float duration, bool isUnscaledTime, Ease ease, Callback startCallback,
                                    Callback endCallback) {
    if (!checked(rect)) return;
    engine::tween::Tweens::kill(rect);
    rect->setAnchoredPosition(start);
    finish(engine::tween::anchorPos(rect, end, duration), isUnscaledTime, ease, std::move(startCallback),
           std::move(endCallback), 0);
}

void TweenHelper::moveRectTransform(engine::Entity* gameObject, engine::Vector2 start, engine::Vector2 end,
                                    float duration, bool isUnscaledTime, Ease ease, Callback startCallback,
                                    Callback endCallback) {
    if (!checked(gameObject)) return;
    // A null transform from this lookup is caught by the check in the overload called here.
    moveRectTransform(gameObject->transformAs<engine::ui::RectTransform>(), start, end, duration, isUnscaledTime, ease,
                      std::move(startCallback), std::move(endCallback));
}

void TweenHelper::fadeTextColor(engine::ui::Text* text, engine::Color start, engine::Color end, float duration,
                                bool isUnscaledTime, Ease ease, Callback startCallback, Callback endCallback) {
    if (!checked(text)) return;
    engine::tween::Tweens::kill(text);
    text->setColor(start);
    finish(engine::tween::color(text, end, duration), isUnscaledTime, ease, std::move(startCallback),
           std::move(endCallback), 0);
}

void TweenHelper::fadeImageColor(engine::ui::Image* image, engine::Color start, engine::Color end, float duration,
                                 bool isUnscaledTime, Ease ease, Callback startCallback, Callback endCallback) {
    if (!checked(image)) return;
    engine::tween::Tweens::kill(image);
    image->setColor(start);
    finish(engine::tween::color(image, end, duration), isUnscaledTime, ease, std::move(startCallback),
           std::move(endCallback), 0);
}
