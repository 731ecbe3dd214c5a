#pragma once
// Tween shortcuts of the interface. Each one stops the tweens running on its
// target without completing them (their end callbacks do not run), sets the
// start value at once and tweens to the end value, on real time when
// isUnscaledTime is set and on game time otherwise.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Entity;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class TweenHelper {
public:
    using Callback = std::function<void()>;
    using Ease = engine::tween::Ease;

    static void fillAmount(engine::ui::Image* image, float start, float end, float duration,
                           bool isUnscaledTime = false, Ease ease = Ease::Linear, Callback startCallback = nullptr,
                           Callback endCallback = nullptr, float delay = 0);
    static void fadeCanvasGroup(engine::ui::CanvasGroup* canvasGroup, float start, float end, float duration,
                                bool isUnscaledTime = false, Ease ease = Ease::Linear, Callback startCallback = nullptr,
                                Callback endCallback = nullptr, float delay = 0);
    // The object's canvas group, added when it has none.
    static void fadeCanvasGroup(engine::Entity* gameObject, float start, float end, float duration,
                                bool isUnscaledTime = false, Ease ease = Ease::Linear, Callback startCallback = nullptr,
                                Callback endCallback = nullptr, float delay = 0);
    // The anchored position.
    static void moveRectTransform(engine::ui::RectTransform* rect, engine::Vector2 start, engine::Vector2 end,
                                  float duration, bool isUnscaledTime = false, Ease ease = Ease::Linear,
                                  Callback startCallback = nullptr, Callback endCallback = nullptr);
    static void moveRectTransform(engine::Entity* gameObject, engine::Vector2 start, engine::Vector2 end,
                                  float duration, bool isUnscaledTime = false, Ease ease = Ease::Linear,
                                  Callback startCallback = nullptr, Callback endCallback = nullptr);
    static void fadeTextColor(engine::ui::Text* text, engine::Color start, engine::Color end, float duration,
                              bool isUnscaledTime = false, Ease ease = Ease::Linear, Callback startCallback = nullptr,
                              Callback endCallback = nullptr);
    static void fadeImageColor(engine::ui::Image* image, engine::Color start, engine::Color end, float duration,
                               bool isUnscaledTime = false, Ease ease = Ease::Linear, Callback startCallback = nullptr,
                               Callback endCallback = nullptr);
};
