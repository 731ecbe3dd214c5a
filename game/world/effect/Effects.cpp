/*
 * Places and animates the smaller pooled effects. The heart and the fish mark are moved by tweens
 * on unscaled time, so they keep running when game time stands still. Their play methods first
 * kill the tweens of an earlier use and reset the pose, and their Dispose methods kill them before
 * the pool takes the object back. The heart returns itself when its rise ends; play of the fish
 * mark does not.
 */
#include "game/world/effect/Effects.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/world/fish/Fish.h"

void UICommonEffect::initialize(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale) {
    auto* rect = entity()->transformAs<engine::ui::RectTransform>();
    if (!rect) return;
    engine::ui::Canvas* canvas = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
    // Without a canvas the effect keeps its parent but is still placed. The position is set after
    // the parent change, so the move cannot shift it.
    if (canvas) entity()->setParent(canvas->entity(), true);
    rect->setPosition(position);
    rect->setLocalEulerAngles(rotation);
    rect->setLocalScale(scale);
}

void HeartCollectEffect::awake() { TLib::Console::assertion(static_cast<bool>(m_sprite), "m_sprite is null"); }

void HeartCollectEffect::play() {
    engine::SpriteRenderer* sprite = m_sprite.get();
    if (!sprite) return;
    engine::Transform* t = sprite->transform();
    // Both are killed because the fade is bound to the sprite, the pop and the rise to its
    // transform.
    engine::tween::Tweens::kill(sprite);
    engine::tween::Tweens::kill(t);
    sprite->setColor(engine::Color::white());
    t->setLocalPosition({0, 0, 0});
    t->setLocalScale({0, 0, 0});
    engine::Ref<engine::SpriteRenderer> s(sprite);
    // The fade waits 0.4 s and runs for 1 s, so it is over at 1.4 s, before the rise of 1.7 s
    // returns the heart. If it were made longer than the rise, the heart would vanish half faded.
    engine::tween::to([s] { return s ? s->color().a : 0.f; },
                      [s](float a) {
                          if (!s) return;
                          engine::Color c = s->color();
                          c.a = a;
                          s->setColor(c);
                      },
                      0.f, 1.f)
        ->setTarget(sprite)
        ->setDelay(0.4f)
        ->setEase(engine::tween::Ease::OutQuad)
        ->setUnscaled();
    engine::tween::scale(t, {1, 1, 1}, 0.6f)->setEase(engine::tween::Ease::OutBack)->setUnscaled();
    // The heart may be destroyed before the rise ends, so the callback tests a Ref instead of
    // using a bare this.
    engine::Ref<HeartCollectEffect> self(this);
    engine::tween::moveLocal(t, {0, 1.25f, 0}, 1.7f)
        ->setEase(engine::tween::Ease::OutQuart)
        ->setUnscaled()
        ->onComplete([self] {
            if (self) self->Dispose();
        });
}

void HeartCollectEffect::Dispose(bool disposing) {
    // A rise left running could complete later and dispose of a heart that is already in use
    // again.
    if (disposing && m_sprite) {
        engine::tween::Tweens::kill(m_sprite.get());
        engine::tween::Tweens::kill(m_sprite->transform());
    }
    GameBasePool::Dispose(disposing);
}

void UIFishInfoEffect::awake() {
    TLib::Console::assertion(static_cast<bool>(m_text), "m_text is null");
    TLib::Console::assertion(static_cast<bool>(m_effect), "m_effect is null");
}

void UIFishInfoEffect::setData(Fish* fish) {
    if (!fish) return;
    auto* rod = DBHelper::getDB<UserRodDB>(eDB::Rod);
    // Without a rod record the rod counts as 0, so the fish's whole power is compared with the
    // radar level.
    const float rodPower = rod ? rod->power() : 0.f;
    const int radar = GameTableManager::instance()->getCommonIntValue(eCommon::RadarSearchLevel);
    const float power = fish->power();
    m_shown = power - rodPower >= static_cast<float>(radar) ? std::string(questionText)
                                                            : std::to_string(static_cast<int>(power));
    if (m_text) m_text->setText(m_shown);
}

void UIFishInfoEffect::play(float delay) {
    engine::Transform* t = m_effect.get();
    if (!t) return;
    engine::tween::Tweens::kill(t);
    t->setLocalPosition({0, 0, 0});
    t->setLocalScale({0, 0, 0});
    // Both tweens wait for the same delay, and until then the mark stays at scale 0, unseen.
    engine::tween::scale(t, {1, 1, 1}, 0.6f)->setDelay(delay)->setEase(engine::tween::Ease::OutBack)->setUnscaled();
    engine::tween::moveLocal(t, {0, 0.3f, 0}, 1.f)
        ->setDelay(delay)
        ->setEase(engine::tween::Ease::OutQuart)
        ->setUnscaled();
}

void UIFishInfoEffect::Dispose(bool disposing) {
    if (disposing && m_effect) engine::tween::Tweens::kill(m_effect.get());
    GameBasePool::Dispose(disposing);
}
