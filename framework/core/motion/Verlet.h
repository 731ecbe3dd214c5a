#pragma once
// A position-based rope: particles integrated with a Verlet step (position
// and previous position), held by distance links and pinned at both ends.
// The formulas are kept exactly as the rope was tuned: the time step
// multiplies both the inertia and the gravity term once, and a link compares
// its squared built spacing with the plain current length.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace TLib {

class VerletParticle {
public:
    explicit VerletParticle(engine::Vector3 position) : pos(position), lastPos(position) {}
    engine::Vector3 pos;
    engine::Vector3 lastPos;
};

class Constraint {
public:
    virtual ~Constraint() = default;
    virtual void Relax(float deltaTime, float stepCoef) = 0;
};

class PinConstraint : public Constraint {
public:
    // Pinned where the particle is now.
    explicit PinConstraint(std::shared_ptr<VerletParticle> particle);
    // Pinned at a position; the particle is moved there at once (its last position stays).
    PinConstraint(std::shared_ptr<VerletParticle> particle, engine::Vector3 position);
    void Relax(float deltaTime, float stepCoef) override;

    std::shared_ptr<VerletParticle> a;
    engine::Vector3 pos;
};

class DistanceConstraint : public Constraint {
public:
    // distance = the SQUARED distance between the two particles now. A link
    // of a particle to itself is refused (logged) and stays empty.
    DistanceConstraint(std::shared_ptr<VerletParticle> a, std::shared_ptr<VerletParticle> b, float stiffness);
    DistanceConstraint(std::shared_ptr<VerletParticle> a, std::shared_ptr<VerletParticle> b, float stiffness,
                       float distance);
    void Relax(float deltaTime, float stepCoef) override;

    std::shared_ptr<VerletParticle> a;
    std::shared_ptr<VerletParticle> b;
    float stiffness = 0;
    float distance = 0;
};

class Verlet {
public:
    static constexpr int kIterations = 60;

    virtual ~Verlet() = default;

    engine::Vector3 Gravity() const { return m_gravity; }
    void setGravity(engine::Vector3 g) { m_gravity = g; }
    float Friction() const { return m_friction; }
    void setFriction(float f) { m_friction = f; }

    // Every link (exactly a DistanceConstraint) takes the stiffness; pins are skipped.
    void SetStiffness(float stiffness);
    // One step: integration, then 60 relaxations (links first, then pins).
    void ForceUpdate(float deltaTime);

    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

    std::vector<std::shared_ptr<VerletParticle>> particles;
    std::vector<std::shared_ptr<Constraint>> constraints;

protected:
    engine::Vector3 m_gravity{0, 0.2f, 0};
    float m_friction = 0.99f;
};

}  // namespace TLib
