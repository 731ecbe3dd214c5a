#pragma once
// Taps on interface entities a path does not tell apart (list cells share
// their names) at the middle of their rects on the screen, and whether a
// touch there reaches them through the canvas.
#include <optional>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace gametest {

// The middle of the entity's rect on the screen; none without a rect.
inline std::optional<engine::Vector2> screenCentre(engine::Entity* e) {
    auto* rect = e ? engine::ui::RectTransform::of(e) : nullptr;
    if (!rect) return std::nullopt;
    return engine::ui::Input::worldToScreen(e, rect->worldCenter());
}

// A press and release at the entity's middle; false when it has no rect.
inline bool tapEntity(engine::testing::Harness& h, engine::Entity* e) {
    const std::optional<engine::Vector2> p = screenCentre(e);
    if (!p) return false;
    h.pointerDown(*p);
    h.pointerUp(*p);
    return true;
}

// A touch at the middle of the active entity reaches it or one of its children.
inline bool reachesCentre(engine::Entity* e) {
    const std::optional<engine::Vector2> p = e && e->activeInHierarchy() ? screenCentre(e) : std::nullopt;
    if (!p) return false;
    for (engine::Entity* hit = engine::ui::Input::raycast(*p); hit; hit = hit->parent())
        if (hit == e) return true;
    return false;
}

}  // namespace gametest
