/*
 * Tracks every living canvas in one process-wide list and answers questions about nesting, sorting
 * and scale by climbing the entity tree. Constructors append to the list, and the destructor takes
 * the canvas out through its stored index. Hierarchy answers are worked out afresh on each call,
 * so reparenting an entity needs no notice here. Scale and size come from the root canvas, whose
 * CanvasScaler turns the current screen size into a factor.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Every canvas alive, in no order: the layout pass finds the root canvases
// here instead of walking the world each frame.
std::vector<Canvas*>& allCanvases() {
    static auto* list = new std::vector<Canvas*>;
    return *list;
}
}  // namespace

Canvas::Canvas() {
    m_listed = allCanvases().size();
    allCanvases().push_back(this);
}

Canvas::Canvas(const Canvas& other)
    : Component(other),
      m_renderMode(other.m_renderMode),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting),
      m_worldCamera(other.m_worldCamera),
      m_planeDistance(other.m_planeDistance),
      m_referencePixelsPerUnit(other.m_referencePixelsPerUnit) {
    // The index is not copied from other: with the same index the copy would fail the destructor's
    // check and leave a dangling pointer in the list.
    m_listed = allCanvases().size();
    allCanvases().push_back(this);
}

Canvas::~Canvas() {
    auto& list = allCanvases();
    if (m_listed < list.size() && list[m_listed] == this) {
        // The last canvas fills the gap and gets its index corrected: removing A from [A, B, C]
        // leaves [C, B], with C now at 0.
        list[m_listed] = list.back();
        list[m_listed]->m_listed = m_listed;
        list.pop_back();
    }
}

std::vector<Canvas*> Canvas::activeRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : allCanvases()) {
        Entity* e = c->entity();
        // As a walk of the world would meet them: live, on an active entity, the entity's first canvas.
        if (c->isDestroyed() || !e || e->isDestroyed() || !e->activeInHierarchy()) continue;
        if (e->getComponent<Canvas>() != c || !c->isRootCanvas()) continue;
        out.push_back(c);
    }
    if (!out.empty()) World::instance().sortInWalkOrder(out);
    return out;
}

void Canvas::awake() { RectTransform::of(entity()); }

Camera* Canvas::worldCamera() const { return m_worldCamera.get(); }
void Canvas::setWorldCamera(Camera* camera) { m_worldCamera = camera; }

Canvas* Canvas::canvasOf(const Entity* entity) {
    for (const Entity* e = entity; e; e = e->parent())
        if (auto* c = e->getComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    Entity* p = entity() ? entity()->parent() : nullptr;
    return canvasOf(p) == nullptr;
}

bool Canvas::isScreenSpaceRoot() const { return m_renderMode != RenderMode::WorldSpace && isRootCanvas(); }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Entity* p = c->entity() ? c->entity()->parent() : nullptr) {
        Canvas* up = canvasOf(p);
        if (!up) break;
        c = up;
    }
    return c;
}

int Canvas::effectiveSortingOrder() {
    // Past this line entity() and its parent exist, because isRootCanvas() is true for a canvas
    // without either. A nested canvas set to 9 without override under a root set to 5 yields 5.
    if (isRootCanvas() || m_overrideSorting) return m_sortingOrder;
    Canvas* up = canvasOf(entity()->parent());
    return up ? up->effectiveSortingOrder() : m_sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (!root->isScreenSpaceRoot()) return 1.f;
    auto* scaler = root->entity()->getComponent<CanvasScaler>();
    if (!scaler) return 1.f;
    return scaler->scaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vector2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

RectTransform* Canvas::rectTransform() const { return RectTransform::of(entity()); }

void Canvas::markLayoutDirty(Entity* entity) {
    if (!entity) return;
    // A layout group arranges its children: a change of a child or of the
    // group's own rectangle asks for a pass.
    if (auto* g = entity->getComponent<LayoutGroup>()) g->setDirty();
    if (Entity* p = entity->parent())
        if (auto* g = p->getComponent<LayoutGroup>()) g->setDirty();
}

float CanvasScaler::scaleFactorFor(Vector2 screen) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_constantScale;
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    // The blend is done on logarithms, so doubling one side and halving the other cancel out at
    // match 0.5. For a 3840x1080 screen against 1920x1080, lw is 1 and lh is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    float lw = std::log2(screen.x / m_referenceResolution.x);
    float lh = std::log2(screen.y / m_referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m_match);
}

}  // namespace engine::ui
