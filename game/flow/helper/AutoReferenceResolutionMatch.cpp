#include "game/flow/helper/AutoReferenceResolutionMatch.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

void AutoReferenceResolutionMatch::setMatch() {
    auto* scaler = getComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // No height yet: keep the template's match rather than divide by zero.
    if (h <= 0) return;
    scaler->setMatchWidthOrHeight(static_cast<float>(w) / static_cast<float>(h) <= 0.5f ? 0.f : 1.f);
}
