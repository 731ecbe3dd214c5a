#pragma once
// A camera: orthographic (the game's 2D views) or perspective, with the
// conversions between world, viewport (0..1) and screen (pixels, origin
// bottom-left). Cameras tagged "MainCamera" are the main camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    // The first enabled camera on an entity tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const { return m_orthographic; }
    void setOrthographic(bool v) { m_orthographic = v; }
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float s) { m_orthographicSize = s; }
    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void setFieldOfView(float f) { m_fieldOfView = f; }
    float nearClipPlane() const { return m_near; }
    float farClipPlane() const { return m_far; }
    void setClipPlanes(float nearPlane, float farPlane) {
        m_near = nearPlane;
        m_far = farPlane;
    }
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color c) { m_background = c; }
    int depth() const { return m_depth; }
    void setDepth(int d) { m_depth = d; }
    // The world behind the interface drawn dimmed and softened (a window over the game).
    bool blur() const { return m_blur; }
    void setBlur(bool on) { m_blur = on; }

    // Width over height: the screen's unless set.
    float aspect() const;
    void setAspect(float a) { m_aspect = a; }
    void resetAspect() { m_aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    // The camera looks along its forward direction (local +z turned by its rotation).
    Vector3 forward() const;

    // z of a viewport or screen point is the distance in front of the camera.
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;

    // Rotation helpers shared with the framers (Euler degrees, applied z, x, then y).
    static Vector3 rotate(Vector3 v, Vector3 eulerDegrees);
    static Vector3 inverseRotate(Vector3 v, Vector3 eulerDegrees);

private:
    Vector3 toCameraSpace(Vector3 world) const;
    Vector3 fromCameraSpace(Vector3 local) const;

    bool m_orthographic = true;
    float m_orthographicSize = 5.f;
    float m_fieldOfView = 60.f;
    float m_near = 0.3f, m_far = 1000.f;
    float m_aspect = 0;
    Color m_background{0.19f, 0.3f, 0.47f, 1};
    int m_depth = 0;
    bool m_blur = false;
};

}  // namespace engine
