#pragma once
// A rope drawn by the line renderer on the same entity. A deriving rope
// builds its chain in createVerlet(startPosition) (through the building
// form below) and moves the pins in updateStartEnd().
//
// update() is one step a frame: the engine's update hook calls it, and so may
// an owner after moving the pins. The last call in a frame is the step that
// counts: a second call rewinds the particles to where that frame began and
// steps again, so the rope never lags the owner's pins by a frame, whichever
// of the two calls runs first.
//
// The step itself waits until the rope is read or changed (the accessors
// below), its late update, or its disabling, so a frame with two calls
// steps once: the waiting step of a first call is dropped instead of run
// and rewound. The positions are the same.
#include <memory>
#include <utility>
#include <vector>

#include "engine/world/LineRenderer.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/core/motion/Verlet.h"

namespace TLib {

class VerletLine : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    VerletLine();
    void awake() override;

    const std::shared_ptr<PinConstraint>& start() const {
        settle();
        return m_verletStartConstraint;
    }
    const std::shared_ptr<PinConstraint>& end() const {
        settle();
        return m_verletEndConstraint;
    }
    void gravity(engine::Vector3 g) {
        settle();
        m_verlet->setGravity(g);
    }
    void friction(float f) {
        settle();
        m_verlet->setFriction(f);
    }
    void stiffness(float s) {
        settle();
        m_verlet->SetStiffness(s);
    }
    Verlet& verlet() const {
        settle();
        return *m_verlet;
    }
    // Runs the step update() left waiting, if any.
    void settle() const;

    virtual void initialize(engine::Vector3 startPosition, engine::Color color);
    virtual void initLineRenderer(engine::Color color);
    virtual void createVerlet(engine::Vector3 startPosition);
    void update() override;
    void lateUpdate() override { settle(); }
    void onDisable() override { settle(); }
    virtual void updateStartEnd();

    // Rebuilds the rope through the positions (start pin, links, end pin).
    void createVerlet(float stiffness, engine::Vector3 gravity, float friction,
                      const std::vector<engine::Vector3>& positions);
    void updateLinePositions();
    void remove(const std::shared_ptr<Constraint>& constraint);

protected:
    void Dispose(bool disposing) override;

    engine::LineRenderer* m_lineRenderer = nullptr;
    std::unique_ptr<Verlet> m_verlet;
    std::shared_ptr<PinConstraint> m_verletStartConstraint;
    std::shared_ptr<PinConstraint> m_verletEndConstraint;

private:
    void writeLinePositions() const;

    std::vector<std::pair<engine::Vector3, engine::Vector3>> m_beforeStep;  // pos, lastPos
    uint64_t m_lastStepFrame = 0;
    bool m_stepped = false;
    // The step of the frame's last update() call, not yet run, and its time step.
    mutable bool m_pending = false;
    float m_pendingDt = 0;
};

}  // namespace TLib
