#pragma once
// Moves a point along the straight line from a start to an end in a planned
// time, stepped by its owner. An optional move curve reshapes the progress
// (easing) and an optional acceleration curve changes the speed over time.
#include <functional>

#include "engine/world/AnimationCurve.h"
#include "engine/core/Math.h"

namespace TLib {

class Mover {
public:
    using Callback = std::function<void(bool arrived, engine::Vector3 position)>;

    void initialize(engine::Vector3 _startPos, engine::Vector3 _endPos, float moveTime);
    // Curves may be null. Arrival does not store the covered distance: the
    // owner re-arms or stops the mover once it reports arrival.
    void update(float dt, const engine::AnimationCurve* moveCurve, const engine::AnimationCurve* accelerationCurve,
                const Callback& callback);
    // The time the rest of the line takes at the current speed.
    float calvLastMoveTime() const;

    engine::Vector3 startPos() const { return m_startPos; }
    engine::Vector3 endPos() const { return m_endPos; }

private:
    void calcDir();
    void calcMoveV(float moveLen, float moveTime);

    engine::Vector3 m_dir;
    engine::Vector3 m_endPos;
    engine::Vector3 m_startPos;
    engine::Vector3 m_curPos;
    float m_moveV = 1.f;
    float m_totalMoveLen = 0.f;
    float m_elapsedMoveLen = 0.f;
    float m_elapsedTime = 0.f;
    float m_moveTime = 0.f;
    float m_moveV0 = 0.f;
};

}  // namespace TLib
