/*
 * Plays one floating text per call of initialize: it puts the container back at its wake position,
 * starts a rise and a fade in and out, and disposes itself when the fade completes. The object is
 * reused from a pool, so each run must reset position, alpha and tweens left by the one before.
 * Disposal stops both tweens before the pool takes the object back.
 */
#include "game/ui/base/UITriggerTextEffect.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"

void UITriggerTextEffect::awake() {
    TLib::Console::assertion(static_cast<bool>(m_text), "m_text is null");
    TLib::Console::assertion(static_cast<bool>(m_rectContainer), "m_rectContainer is null");
    TLib::Console::assertion(static_cast<bool>(m_cgContainer), "m_cgContainer is null");
    if (m_rectContainer) m_defaultPos = m_rectContainer->anchoredPosition();
}

void UITriggerTextEffect::initialize(Type type, std::string text) {
    m_type = type;
    entity()->setAsFirstSibling();
    if (!m_rectContainer || !m_cgContainer || !m_text) return;
    m_rectContainer->setAnchoredPosition(m_defaultPos);
    m_text->setText(std::move(text));

    const bool fishing = type == Type::Fishing;
    engine::tween::Tweens::kill(m_rectContainer.get());
    // The rise lasts as long as the whole blink: Fishing climbs 80 in 2 seconds, Damage 60 in 1
    // second.
    engine::tween::anchorPos(m_rectContainer.get(), m_defaultPos + engine::Vector2{0, fishing ? 80.f : 60.f},
                             fishing ? 2.f : 1.f)
        ->setEase(engine::tween::Ease::OutQuad)
        ->setUnscaled();

    m_cgContainer->setAlpha(0.f);
    engine::tween::Tweens::kill(m_cgContainer.get());
    engine::Ref<UITriggerTextEffect> self(this);
    // Two yoyo loops make one fade in and one fade out, so Fishing takes 1 + 1 seconds and Damage
    // 0.5 + 0.5, ending at alpha 0. The completion goes through a Ref because the object may be
    // gone by then.
    engine::tween::fade(m_cgContainer.get(), 1.f, fishing ? 1.f : 0.5f)
        ->setLoops(2, engine::tween::LoopType::Yoyo)
        ->setUnscaled()
        ->onComplete([self] {
            if (self) self->Dispose();
        });
}

void UITriggerTextEffect::Dispose(bool disposing) {
    if (disposing) {
        // Back in the pool nothing may move it any more.
        if (m_rectContainer) engine::tween::Tweens::kill(m_rectContainer.get());
        if (m_cgContainer) engine::tween::Tweens::kill(m_cgContainer.get());
    }
    GameBasePool::Dispose(disposing);
}
