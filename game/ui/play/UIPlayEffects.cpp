/*
 * Both effects begin by killing tweens left on their targets and resetting the start values, so
 * switching an object on again replays its animation from the beginning.
 */
#include "game/ui/play/UIPlayEffects.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

void UIBurst::onEnable() {
    auto* group = entity()->getOrAddComponent<engine::ui::CanvasGroup>();
    group->setBlocksRaycasts(false);
    engine::tween::Tweens::kill(group);
    engine::tween::Tweens::kill(transform());
    group->setAlpha(1);
    transform()->setLocalScale({0.4f, 0.4f, 1});
    engine::tween::scale(transform(), {1.3f, 1.3f, 1}, 0.6f)->setEase(engine::tween::Ease::OutQuad)->setUnscaled();
    engine::tween::fade(group, 0.f, 0.6f)->setEase(engine::tween::Ease::InQuad)->setUnscaled();
}

void UIPulse::onEnable() {
    engine::tween::Tweens::kill(transform());
    transform()->setLocalScale({1, 1, 1});
    // With -1 loops this runs until killed, which is why onDisable ends it; one full breath takes
    // 1.2 s, 0.6 s each way.
    engine::tween::scale(transform(), {1.08f, 1.08f, 1}, 0.6f)
        ->setEase(engine::tween::Ease::InOutQuad)
        ->setLoops(-1, engine::tween::LoopType::Yoyo)
        ->setUnscaled();
}

void UIPulse::onDisable() { engine::tween::Tweens::kill(transform()); }
