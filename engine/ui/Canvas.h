#pragma once
// A canvas: the root of a tree of interface entities, drawn and ray-cast in
// its sorting order. A nested canvas with override sorting takes its own
// order; without it, it belongs to its parent canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    void awake() override;

    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode m) { m_renderMode = m; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool v) { m_overrideSorting = v; }
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float d) { m_planeDistance = d; }
    // Canvas units per world unit of art (skeletons and sprites shown in the interface).
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void setReferencePixelsPerUnit(float v) { m_referencePixelsPerUnit = v; }

    // No canvas above it.
    bool isRootCanvas() const;
    // A root canvas laid out in screen pixels (overlay or camera mode).
    bool isScreenSpaceRoot() const;
    Canvas* rootCanvas();
    // The order this canvas draws and ray-casts at: its own when it is a
    // root or overrides sorting, otherwise its parent canvas's.
    int effectiveSortingOrder();
    // Screen pixels per canvas unit (from a CanvasScaler on the root canvas).
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    Vector2 canvasSize() const;
    RectTransform* rectTransform() const;

    // Asks the next layout pass to run the layout groups around this entity.
    static void markLayoutDirty(Entity* entity);
    // The canvas an entity is drawn by (nearest up the hierarchy), or null.
    static Canvas* canvasOf(const Entity* entity);
    // The root canvases on active entities of the loaded scenes (an entity's
    // first canvas), in the order of the world's walk.
    static std::vector<Canvas*> activeRootCanvases();

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.f;
    float m_referencePixelsPerUnit = 100.f;
    size_t m_listed = 0;  // index in the list of every canvas
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    static constexpr Vector2 kDesignResolution{1920.f, 1080.f};

    ScaleMode uiScaleMode() const { return m_mode; }
    void setUiScaleMode(ScaleMode m) { m_mode = m; }
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(Vector2 r) { m_referenceResolution = r; }
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float m) { m_match = math::clamp01(m); }
    // The factor of the constant-pixel-size mode.
    void setScaleFactor(float f) { m_constantScale = f > 0 ? f : 1.f; }

    float scaleFactorFor(Vector2 screen) const;

private:
    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution = kDesignResolution;
    float m_match = 0.f;
    float m_constantScale = 1.f;
};

}  // namespace engine::ui
