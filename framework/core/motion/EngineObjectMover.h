#pragma once
// Moves an object toward a point at a constant speed while it turns to face
// the way it goes, as routines on a component the caller names.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace TLib {

class EngineObjectMover {
public:
    using Callback = std::function<void(bool arrived)>;

    // Stops a running move and turn first. Reports (false) every frame of the
    // way and (true) on arrival, where the position is set exactly.
    void move(engine::Component* component, engine::Transform* target, engine::Vector3 destPosition, float moveV,
              bool isLocal, Callback callback);
    void stop(engine::Component* component);

    bool isMoving() const { return m_coMove.isRunning(); }
    bool isTurning() const { return m_coForward.isRunning(); }

private:
    void stopMove(engine::Component* component);
    void stopForward(engine::Component* component);
    void forward(engine::Component* component, engine::Transform* target, engine::Vector3 destDir, float moveTime);
    engine::Routine coMove(engine::Component* component, engine::Transform* target, engine::Vector3 destPosition,
                           float moveV, bool isLocal, Callback callback);
    engine::Routine coForward(engine::Transform* target, engine::Vector3 destDir, float moveTime,
                              float maxRotationTime = 1.f);

    engine::RoutineHandle m_coMove;
    engine::RoutineHandle m_coForward;
};

}  // namespace TLib
