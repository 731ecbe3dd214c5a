/*
 * Sets an image's fill directly or through a coroutine that moves it a little each frame.
 */
#include "framework/ui/UIGauge.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UIGauge::awake() {
    m_image = getComponent<engine::ui::Image>();
    Console::assertion(static_cast<bool>(m_image), "image is null");
}

void UIGauge::setFillAmount(float value, bool isAni, float aniV) {
    // An earlier fill is stopped first, or two coroutines would pull the image towards different
    // values.
    if (m_coroutine) stopRoutine(m_coroutine);
    m_coroutine.reset();
    if (!m_image) return;
    if (!isAni) {
        m_image->setFillAmount(value);
        return;
    }
    m_coroutine = startRoutine(coFill(value, aniV));
}

engine::Routine UIGauge::coFill(float value, float aniV) {
    for (;;) {
        engine::ui::Image* image = m_image.get();
        if (!image) co_return;
        float cur = image->fillAmount();
        const float step = aniV * engine::Time::deltaTime();
        // The step is cut off at the target, which makes the equality test below reliable: from
        // 0.9 towards 1 with a step of 0.2 gives exactly 1.
        cur = cur < value ? std::min(value, cur + step) : std::max(value, cur - step);
        image->setFillAmount(cur);
        if (cur == value || aniV <= 0.f) co_return;
        co_await engine::nextFrame();
    }
}

float UIGauge::getFillAmount() const { return m_image ? m_image->fillAmount() : 0.f; }

}  // namespace TLib
