#pragma once
// Fades of the HUD's canvas groups. A group that is transparent takes no
// touches: its interactable and blocksRaycasts follow it, off the moment a
// fade out starts or the alpha is set to 0, on when it shows again.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace PanelFade {

// Kills the group's fades and sets the alpha at once.
void set(engine::ui::CanvasGroup* group, float alpha);
// Kills the group's fades and fades from `from` to `to`, linear; done runs
// when the fade ends (not when it is killed).
engine::tween::TweenPtr fade(engine::ui::CanvasGroup* group, float from, float to, float duration, bool unscaled,
                             std::function<void()> done = {});
void kill(engine::ui::CanvasGroup* group);
// Whether the group lets touches through to its children.
bool takesTouches(const engine::ui::CanvasGroup* group);

}  // namespace PanelFade
