#pragma once
// A camera-visibility test over a set of bounding spheres the owner keeps
// (and may move every frame). Once a frame, before drawing and also without
// a window, every group tests its spheres against its camera's view and
// reports each sphere whose visibility changed since the last test. Every
// sphere counts as not visible before the first test, so the first one
// reports exactly the visible spheres.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"

namespace engine {

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

struct VisibilityEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class VisibilityGroup {
public:
    using Handler = std::function<void(const VisibilityEvent&)>;

    explicit VisibilityGroup(Camera* camera = nullptr);
    ~VisibilityGroup();
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;

    void setTargetCamera(Camera* camera);
    Camera* targetCamera() const { return m_camera.get(); }
    // Kept for distance bands, which no caller uses yet.
    void setDistanceReferencePoint(Transform* point);

    // The spheres stay the caller's; only the first count are tested.
    void setBoundingSpheres(const BoundingSphere* spheres, int count);
    void setBoundingSphereCount(int count);
    int boundingSphereCount() const { return m_count; }

    // Called from the test, for each sphere whose visibility changed.
    void setStateChangedCallback(Handler handler) { m_onStateChanged = std::move(handler); }

    bool isVisible(int index) const;

    // Tests now (the frame does it for every group).
    void update();
    // Every live group, in creation order.
    static void updateAll();

private:
    bool sphereVisible(const Camera& camera, const BoundingSphere& s) const;

    Ref<Camera> m_camera;
    Ref<Transform> m_reference;
    const BoundingSphere* m_spheres = nullptr;
    int m_count = 0;
    std::vector<char> m_visible;
    Handler m_onStateChanged;
};

}  // namespace engine
