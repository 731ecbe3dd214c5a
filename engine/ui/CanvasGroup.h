#pragma once
// Alpha, interactable and ray-cast blocking for a whole subtree. Alpha
// multiplies down the tree; interactable and blocksRaycasts are and-ed, up
// to a group that ignores its parents.
#include "engine/scene/Clone.h"
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    // The cascaded values for an entity (groups of active entities that are enabled).
    static float effectiveAlpha(const Entity* entity);
    static bool allowsInteraction(const Entity* entity);
    static bool allowsRaycasts(const Entity* entity);

private:
    float m_alpha = 1.f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
