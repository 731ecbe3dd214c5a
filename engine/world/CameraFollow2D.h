#pragma once
// The 2D follow of a camera: the camera's x and y go to the weighted centre
// of its targets, each target counting by its influence per axis plus its
// offset; z is never touched.
//
//   centre.x = sum(target.x * influenceX + offset.x) / sum(influenceX)   (same for y)
//
// An axis whose influences add up to 0 is left where it is. Smoothing is a
// time constant per axis in seconds: each update moves the camera by
// (centre - camera) * (1 - exp(-dt / smoothing)), so 0 snaps and larger
// values lag more; it uses game time, like the rest of the world.
// The follow runs in the late frame (after every update has moved the
// targets) or, in Manual mode, only when followNow() is called. After it
// moves the camera it re-applies a Parallax on the same entity.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Clone.h"

namespace engine {

struct CameraTarget {
    Ref<Transform> target;
    float influenceX = 1, influenceY = 1;
    Vector2 offset;
};

class CameraFollow2D : public Cloneable<CameraFollow2D> {
public:
    enum class UpdateMode { LateUpdate, Manual };

    void lateUpdate() override;
    void remapRefs(const CloneMap& map) override;

    void addTarget(Transform* target, float influenceX = 1, float influenceY = 1, Vector2 offset = {});
    void removeTarget(Transform* target);
    void removeAllTargets() { m_targets.clear(); }
    // Targets whose objects are gone are dropped when read.
    const std::vector<CameraTarget>& targets();
    int targetCount() { return static_cast<int>(targets().size()); }

    // The weighted centre; the camera's own position on an axis without influence.
    Vector2 targetsMidPoint();
    // Jumps onto the targets at once, ignoring the smoothing.
    void centerOnTargets();
    // One follow step of dt seconds (what the late frame runs with the frame's time).
    void step(float dt);
    // The Manual mode's step, with the frame's game time.
    void followNow();

    float smoothnessX() const { return m_smoothX; }
    float smoothnessY() const { return m_smoothY; }
    void setSmoothnessX(float s) { m_smoothX = s > 0 ? s : 0; }
    void setSmoothnessY(float s) { m_smoothY = s > 0 ? s : 0; }
    UpdateMode updateMode() const { return m_mode; }
    void setUpdateMode(UpdateMode m) { m_mode = m; }

private:
    void moveTo(Vector2 p);

    std::vector<CameraTarget> m_targets;
    float m_smoothX = 0.1f, m_smoothY = 0.1f;
    UpdateMode m_mode = UpdateMode::LateUpdate;
};

}  // namespace engine
