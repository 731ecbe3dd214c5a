#pragma once
// Shakes an object's position around where it stood, as routines on the
// owner component: a delay, then `count` shakes with a pause after each
// (a negative count shakes without end).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace TLib {

class ObjectShaker {
public:
    struct Data {
        engine::Ref<engine::Component> owner;  // shaken, and runs the routines
        float startDelay = 0.f;
        bool isLocalPosition = false;
        engine::Vector3 shakeDir;  // amplitude per axis
        float shakeTime = 0.f;
        float shakeIntensity = 1.f;
        int count = 0;
        float countInterval = 0.f;
        bool isLoop() const { return count < 0; }
    };

    // A series already running keeps running (the new one is dropped), but the
    // data and the rest position are taken from this call: stop first.
    void run(const Data& data);
    // Ends the series and puts the object back where it was when run.
    void stop();

    bool isRunning() const { return m_coShake.isRunning(); }
    engine::Vector3 oriPosition() const { return m_oriPosition; }

private:
    engine::Routine coShakeCount();
    engine::Routine coShakeLoop();
    engine::Routine coShake();
    engine::Vector3 position() const;
    void setPosition(engine::Vector3 p) const;

    engine::RoutineHandle m_coShake;
    engine::RoutineHandle m_coShakeOnce;  // the shake under way, stopped with the series
    engine::Vector3 m_oriPosition;
    Data m_data;
};

}  // namespace TLib
