/*
 * Steps and draws a rope lazily. A call of update() only stores the particles' state, lets the
 * deriving rope move its pins and marks a step as waiting; settle() later runs that step and
 * copies the positions to the line renderer. Members that rebuild, edit or dispose the rope
 * therefore settle first, so the waiting step acts on the rope it was meant for.
 */
#include "framework/core/motion/VerletLine.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace TLib {

VerletLine::VerletLine() : m_verlet(std::make_unique<Verlet>()) {}

void VerletLine::awake() { m_lineRenderer = getComponent<engine::LineRenderer>(); }

void VerletLine::initialize(engine::Vector3 startPosition, engine::Color color) {
    initLineRenderer(color);
    createVerlet(startPosition);
}

void VerletLine::initLineRenderer(engine::Color) {}
void VerletLine::createVerlet(engine::Vector3) {}
void VerletLine::updateStartEnd() {}

void VerletLine::createVerlet(float stiffness, engine::Vector3 gravity, float friction,
                              const std::vector<engine::Vector3>& positions) {
    // Runs the waiting step on the old chain; left waiting, it would run on the new particles with
    // the old time step.
    settle();
    m_verlet->Dispose(true);
    if (positions.empty()) {
        // Nothing to hang the pins on: an empty rope, drawn as nothing.
        m_verletStartConstraint.reset();
        m_verletEndConstraint.reset();
        if (m_lineRenderer) m_lineRenderer->setPositionCount(0);
        return;
    }
    std::shared_ptr<VerletParticle> previous;
    for (const auto& p : positions) {
        auto particle = std::make_shared<VerletParticle>(p);
        m_verlet->particles.push_back(particle);
        if (!previous) {
            m_verletStartConstraint = std::make_shared<PinConstraint>(particle);
            m_verlet->constraints.push_back(m_verletStartConstraint);
        } else {
            m_verlet->constraints.push_back(std::make_shared<DistanceConstraint>(previous, particle, stiffness));
        }
        previous = particle;
    }
    m_verletStartConstraint->pos = positions.front();
    // The end pin goes in last, on the last particle. Three positions give three particles and
    // four constraints: start pin, two links, end pin. A single position gives two pins on the
    // same particle and no link.
    m_verletEndConstraint = std::make_shared<PinConstraint>(m_verlet->particles.back());
    m_verlet->constraints.push_back(m_verletEndConstraint);
    m_verlet->setGravity(gravity);
    m_verlet->setFriction(friction);
    m_verlet->SetStiffness(stiffness);
    if (m_lineRenderer) m_lineRenderer->setPositionCount(static_cast<int>(m_verlet->particles.size()));
}

void VerletLine::update() {
    uint64_t frame = engine::Time::frameCount();
    auto& ps = m_verlet->particles;
    // m_stepped keeps a first call in frame 0 from matching the initial m_lastStepFrame. The sizes
    // must agree because the rewind reads m_beforeStep by particle index.
    if (m_stepped && frame == m_lastStepFrame && m_beforeStep.size() == ps.size()) {
        // A second call in the frame takes the place of the first: its step
        // is dropped if it has not run, or rewound to before it, so the
        // owner's call after moving the pins counts whether the engine's own
        // call came before it or not.
        if (m_pending) {
            m_pending = false;
        } else {
            // Both positions go back, since their difference carries the particle's speed;
            // restoring pos alone would change the motion.
            for (size_t i = 0; i < ps.size(); ++i) {
                ps[i]->pos = m_beforeStep[i].first;
                ps[i]->lastPos = m_beforeStep[i].second;
            }
        }
    } else {
        // This has to come before the snapshot, which must hold the state after the earlier step;
        // that step would also be lost once m_pendingDt is overwritten.
        settle();  // an earlier frame's step, if nothing asked for it since
        m_beforeStep.clear();
        for (auto& p : ps) m_beforeStep.emplace_back(p->pos, p->lastPos);
    }
    m_stepped = true;
    m_lastStepFrame = frame;
    updateStartEnd();
    // Kept now because settle() may run in a later frame, where deltaTime() is another value.
    m_pendingDt = engine::Time::deltaTime();
    m_pending = true;
}

void VerletLine::settle() const {
    if (!m_pending) return;
    // Cleared before the step runs, so a settle() reached from inside it returns at once.
    m_pending = false;
    m_verlet->ForceUpdate(m_pendingDt);
    writeLinePositions();
}

void VerletLine::updateLinePositions() {
    // The positions are written even if no step was waiting, so particles moved by hand show up
    // too.
    settle();
    writeLinePositions();
}

void VerletLine::writeLinePositions() const {
    if (!m_lineRenderer) return;
    for (size_t i = 0; i < m_verlet->particles.size(); ++i)
        m_lineRenderer->setPosition(static_cast<int>(i), m_verlet->particles[i]->pos);
}

void VerletLine::remove(const std::shared_ptr<Constraint>& constraint) {
    settle();
    auto& list = m_verlet->constraints;
    auto it = std::find(list.begin(), list.end(), constraint);
    if (it != list.end()) list.erase(it);
}

void VerletLine::Dispose(bool disposing) {
    settle();
    DisposableBehaviour::Dispose(disposing);
    if (disposing) m_verlet->Dispose(true);
}

}  // namespace TLib
