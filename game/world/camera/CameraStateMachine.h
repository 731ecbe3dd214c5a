#pragma once
// The camera's six states. Five act once on entry (zooms of the orthographic
// size in game time, a hand-over to manual control); LandScroll drags the
// island view sideways with inertia inside the island's scroll bounds.
#include "engine/core/Math.h"
#include "framework/core/state/StateMachine.h"

class CameraController;
class PlayScene;

class CameraStateMachine : public TLib::StateMachine {
public:
    enum class eCase : int { None = 0, Follow = 1, CastingReady = 2, Casting = 3, ReelingEnd = 4, LandScroll = 5 };

    // Creates the six states bound to this machine and the controller.
    void addCases(CameraController* controller);
    void initialize(CameraController* controller) { addCases(controller); }
};

class CameraStateMachineCase : public TLib::StateMachineCase {
public:
    CameraStateMachineCase(TLib::StateMachine* machine, CameraController* controller)
        : TLib::StateMachineCase(machine), m_controller(controller) {}

protected:
    CameraController* m_controller;  // the controller owns the machine and its states
};

class CameraStateMachineNone : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
    void end() override;
};

class CameraStateMachineFollow : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class CameraStateMachineCastingReady : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
};

// Argument: the hook's total flight time in seconds.
class CameraStateMachineCasting : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class CameraStateMachineReelingEnd : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class CameraStateMachineLandScroll : public CameraStateMachineCase {
public:
    using CameraStateMachineCase::CameraStateMachineCase;
    void begin(const TLib::Args& args) override;
    void update() override;
    void end() override;
    // The mouse form of the drag (nothing calls it).
    void updateMouseMove();

    engine::Vector2 velocity() const { return m_velocity; }
    bool isMouseDown() const { return m_isMouseDown; }

    PlayScene* playScene = nullptr;  // the scene outlives its camera states

private:
    void moveDummy(engine::Vector3 by, bool overscroll);
    void clampDummy(bool overscroll);

    float m_damping = 0.75f;
    float m_targetHandlerSpeed = 0.75f;
    engine::Vector2 m_prevMouseMovePos;
    engine::Vector2 m_velocity;
    bool m_isMouseDown = false;
};
