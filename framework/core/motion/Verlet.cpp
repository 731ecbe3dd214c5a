/*
 * Moves particles by their last displacement plus gravity, then relaxes the constraints between
 * them over several passes. No velocity is stored: ForceUpdate derives it from the current and
 * previous positions, so whatever a constraint shifts also feeds into the next step's motion.
 * Constraints share ownership of their particles and skip themselves when one is null.
 */
#include "framework/core/motion/Verlet.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"

namespace TLib {

PinConstraint::PinConstraint(std::shared_ptr<VerletParticle> particle) : a(std::move(particle)) {
    if (a) pos = a->pos;
}

// Moves the particle to the pin at once, whereas the other constructor pins it where it already
// is.
PinConstraint::PinConstraint(std::shared_ptr<VerletParticle> particle, engine::Vector3 position)
    : a(std::move(particle)), pos(position) {
    if (a) a->pos = position;
}

void PinConstraint::Relax(float, float) {
    if (a) a->pos = pos;
}

DistanceConstraint::DistanceConstraint(std::shared_ptr<VerletParticle> pa, std::shared_ptr<VerletParticle> pb,
                                       float s) {
    if (pa == pb) {
        engine::Log::info("Can't constrain a particle to itself!");
        // Leaves both ends null, which makes Relax skip this link.
        return;
    }
    a = std::move(pa);
    b = std::move(pb);
    stiffness = s;
    if (a && b) distance = (a->pos - b->pos).sqrMagnitude();
}

DistanceConstraint::DistanceConstraint(std::shared_ptr<VerletParticle> pa, std::shared_ptr<VerletParticle> pb, float s,
                                       float d)
    : a(std::move(pa)), b(std::move(pb)), stiffness(s), distance(d) {}

void DistanceConstraint::Relax(float deltaTime, float stepCoef) {
    if (!a || !b) return;
    engine::Vector3 d = a->pos - b->pos;
    float m = d.magnitude();
    // Coinciding particles have no direction to pull along: the link rests
    // for this iteration instead of dividing by zero.
    if (!(m > 0.f) || !std::isfinite(m)) return;
    float k = stiffness * (((distance * distance - m) / m) * stepCoef) * deltaTime;
    a->pos += d * k;
    // Both ends shift by equal and opposite amounts, so their midpoint stays put.
    b->pos -= d * k;
}

void Verlet::SetStiffness(float stiffness) {
    for (auto& c : constraints)
        if (typeid(*c) == typeid(DistanceConstraint)) static_cast<DistanceConstraint&>(*c).stiffness = stiffness;
}

void Verlet::ForceUpdate(float dt) {
    const float f = m_friction;
    const engine::Vector3 g = m_gravity;
    for (auto& p : particles) {
        engine::Vector3 v = (p->pos - p->lastPos) * f;
        // Has to follow the velocity and precede the new position, as it keeps the value both
        // depend on.
        p->lastPos = p->pos;
        p->pos = (p->pos + g * dt) + v * dt;
    }
    const float stepCoef = 1.0f / 60.0f;
    // Sorted by kind once, not in each of the iterations: the type checks cost more than the links.
    thread_local std::vector<DistanceConstraint*> links;
    thread_local std::vector<PinConstraint*> pins;
    // The lists outlive the call and serve every Verlet on this thread, so pointers from an
    // earlier call must go first.
    links.clear();
    pins.clear();
    for (auto& c : constraints) {
        // Matches the exact type only: a constraint of a derived or other kind is not relaxed.
        // That match is also what allows the direct, non-virtual Relax calls below.
        if (typeid(*c) == typeid(DistanceConstraint)) links.push_back(static_cast<DistanceConstraint*>(c.get()));
        else if (typeid(*c) == typeid(PinConstraint)) pins.push_back(static_cast<PinConstraint*>(c.get()));
    }
    for (int i = 0; i < kIterations; ++i) {
        for (DistanceConstraint* c : links) c->DistanceConstraint::Relax(dt, stepCoef);
        // Pins come after the links, so each pass ends with pinned particles back in place however
        // far the links pulled them.
        for (PinConstraint* c : pins) c->PinConstraint::Relax(dt, stepCoef);
    }
}

void Verlet::Dispose(bool disposing) {
    if (!disposing) return;
    particles.clear();
    constraints.clear();
}

}  // namespace TLib
