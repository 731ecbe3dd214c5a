/*
 * Configures a verlet rope from the fishing settings and ties its two ends to a start and an end
 * transform. initialize stores those transforms, and updateStartEnd copies their positions into
 * the end constraints. The loose and tight modes differ only in stiffness; both reapply the same
 * gravity and friction.
 */
#include "game/world/rig/FishLine.h"

#include "game/data/settings/GameSettings.h"

namespace {
// Looked up on every call; the static defaults keep the returned reference valid while no
// GameSettings instance exists.
const GameSettings::Fishing::FishingLine& settings() {
    static const GameSettings::Fishing::FishingLine defaults;
    GameSettings* s = GameSettings::instance();
    return s ? s->fishing().fishingLine : defaults;
}
}  // namespace

void FishLine::initialize(engine::Transform* start, engine::Transform* end) {
    if (m_lineRenderer) {
        m_lineRenderer->setStartWidth(settings().lineRendererStartWidth);
        m_lineRenderer->setEndWidth(settings().lineRendererEndWidth);
    }
    m_start = start;
    m_end = end;
    TLib::VerletLine::initialize(start ? start->position() : engine::Vector3{}, engine::Color::white());
}

// Lays the particles out in a straight row along -z from the start. With a count of 3 and an
// interval of 0.1 the z offsets are 0, -0.1 and -0.2; a count of zero or less gives an empty list.
std::vector<engine::Vector3> FishLine::makeParticlePositions(engine::Vector3 startPosition) const {
    std::vector<engine::Vector3> out;
    const int n = settings().particleCount;
    for (int i = 0; i < n; ++i)
        out.push_back(startPosition +
                      engine::Vector3{0, 0, -1} * (settings().particleInterval * static_cast<float>(i)));
    return out;
}

void FishLine::createVerlet(engine::Vector3 startPosition) {
    createVerlet(settings().looseStiffness, settings().gravity, settings().friction,
                 makeParticlePositions(startPosition));
}

void FishLine::updateStartEnd() {
    if (m_verletStartConstraint && m_start) m_verletStartConstraint->pos = m_start->position();
    if (m_verletEndConstraint && m_end) m_verletEndConstraint->pos = m_end->position();
}

void FishLine::excuteLoose() {
    m_tight = false;
    stiffness(settings().looseStiffness);
    gravity(settings().gravity);
    friction(settings().friction);
}

void FishLine::excuteTight() {
    m_tight = true;
    stiffness(settings().tightStiffness);
    gravity(settings().gravity);
    friction(settings().friction);
}

// Gives the point next to the line's end, index 3 of 5 for example. Fewer than two points, or no
// renderer, gives a default vector.
engine::Vector3 FishLine::getEndPrevPosition() const {
    settle();
    if (!m_lineRenderer || m_lineRenderer->positionCount() < 2) return {};
    return m_lineRenderer->getPosition(m_lineRenderer->positionCount() - 2);
}
