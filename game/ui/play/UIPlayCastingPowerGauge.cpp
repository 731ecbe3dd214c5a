/*
 * A cast's power is how far the gauge has filled when the player stops it. Switching the gauge on
 * starts a routine that fills it once and then makes it blink, getCastingPowerAndStop freezes it
 * and reads the fill, and switching it off empties and hides it.
 */
#include "game/ui/play/UIPlayCastingPowerGauge.h"

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"

void UIPlayCastingPowerGauge::awake() {
    TLib::Console::assertion(static_cast<bool>(m_castingBg), "m_castingBg is null");
    TLib::Console::assertion(static_cast<bool>(m_imgGauge), "m_imgGauge is null");
    TLib::Console::assertion(static_cast<bool>(m_canvasGroup), "m_canvasGroup is null");
}

void UIPlayCastingPowerGauge::setAcitve(bool active) {
    if (active) {
        entity()->setActive(true);
        // Two routines at once would both add to the fill and double its speed.
        if (m_coMoveCastingBar) stopRoutine(m_coMoveCastingBar);
        m_coMoveCastingBar = startRoutine(coMoveCastingBar());
        return;
    }
    reset();
    if (m_coMoveCastingBar) stopRoutine(m_coMoveCastingBar);
    m_coMoveCastingBar.reset();
    if (m_canvasGroup) {
        // The blink loops without end, so it has to be killed here, and the alpha restored for the
        // next cast.
        engine::tween::Tweens::kill(m_canvasGroup.get());
        m_canvasGroup->setAlpha(1);
    }
    entity()->setActive(false);
}

void UIPlayCastingPowerGauge::reset() {
    if (m_imgGauge) m_imgGauge->setFillAmount(0);
}

float UIPlayCastingPowerGauge::getCastingPowerAndStop() {
    if (m_coMoveCastingBar) stopRoutine(m_coMoveCastingBar);
    m_coMoveCastingBar.reset();
    if (m_canvasGroup) {
        engine::tween::Tweens::kill(m_canvasGroup.get());
        m_canvasGroup->setAlpha(1);
    }
    // The fill is left as it was, so the gauge goes on showing the power that was returned.
    return m_imgGauge ? m_imgGauge->fillAmount() : 0.f;
}

engine::Routine UIPlayCastingPowerGauge::coMoveCastingBar() {
    if (m_imgGauge) m_imgGauge->setFillAmount(0);
    while (m_imgGauge && m_imgGauge->fillAmount() < 1.f) {
        // At 60 frames a second each step adds 1.2 / 60 = 0.02, so the gauge is full after about
        // 50 frames, or 0.83 seconds.
        m_imgGauge->setFillAmount(m_imgGauge->fillAmount() + engine::Time::deltaTime() * 1.2f);
        co_await engine::nextFrame();
    }
    // Reached only with a full gauge: the fill stays at the top and the alpha swings down to 0.3
    // and back.
    if (m_canvasGroup)
        engine::tween::fade(m_canvasGroup.get(), 0.3f, 0.35f)
            ->setEase(engine::tween::Ease::Linear)
            ->setLoops(-1, engine::tween::LoopType::Yoyo);
}
