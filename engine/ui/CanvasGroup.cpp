/*
 * Combines the canvas groups that apply to an entity by climbing from it towards the root. One
 * shared walk feeds a callback for each query: alpha multiplies, while the two flags stop at the
 * first group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"

namespace engine::ui {
namespace {
template <class F>
void forGroups(const Entity* entity, F&& f) {
    for (const Entity* e = entity; e; e = e->parent()) {
        bool stop = false;
        for (auto* g : e->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            // Only noted here, so that the remaining groups on the same entity still count before
            // the climb ends.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const Entity* entity) {
    float a = 1.f;
    forGroups(entity, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::allowsInteraction(const Entity* entity) {
    bool ok = true;
    forGroups(entity, [&](const CanvasGroup& g) {
        ok = ok && g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::allowsRaycasts(const Entity* entity) {
    bool ok = true;
    forGroups(entity, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine::ui
