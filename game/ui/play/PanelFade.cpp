/*
 * Both set and fade first kill what runs on the group, then write the starting alpha and switch
 * touches to match the alpha they are heading for. A null group is accepted throughout.
 */
#include "game/ui/play/PanelFade.h"

namespace PanelFade {

namespace {
void touches(engine::ui::CanvasGroup* group, bool on) {
    group->setInteractable(on);
    group->setBlocksRaycasts(on);
}
}  // namespace

void kill(engine::ui::CanvasGroup* group) {
    if (group) engine::tween::Tweens::kill(group);
}

void set(engine::ui::CanvasGroup* group, float alpha) {
    if (!group) return;
    // A fade still running would overwrite the new alpha on its next step.
    kill(group);
    group->setAlpha(alpha);
    touches(group, alpha > 0.f);
}

engine::tween::TweenPtr fade(engine::ui::CanvasGroup* group, float from, float to, float duration, bool unscaled,
                             std::function<void()> done) {
    if (!group) return nullptr;
    kill(group);
    // The fade starts from the given alpha, not the current one, so a group at 0.5 faded from 0
    // jumps to 0 first.
    group->setAlpha(from);
    // A fading-out panel is already on its way off: it stops taking touches now.
    touches(group, to > 0.f);
    auto tween = engine::tween::fade(group, to, duration)->setEase(engine::tween::Ease::Linear)->setUnscaled(unscaled);
    if (done) tween->onComplete(std::move(done));
    return tween;
}

bool takesTouches(const engine::ui::CanvasGroup* group) {
    return group && group->interactable() && group->blocksRaycasts() && group->alpha() > 0.f;
}

}  // namespace PanelFade
