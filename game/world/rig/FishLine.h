#pragma once
// The fishing line: a verlet rope pinned at the rod tip and at the hook,
// loose while waiting and reeling, tight while steering and winding up.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/motion/VerletLine.h"

class FishLine : public TLib::VerletLine {
public:
    using TLib::VerletLine::createVerlet;

    void initialize(engine::Transform* start, engine::Transform* end);
    void createVerlet(engine::Vector3 startPosition) override;
    void updateStartEnd() override;
    std::vector<engine::Vector3> makeParticlePositions(engine::Vector3 startPosition) const;

    void excuteLoose();
    void excuteTight();
    // New ends (a new costume's rod tip); the rope itself stays.
    void setLine(engine::Transform* start, engine::Transform* end) {
        m_start = start;
        m_end = end;
    }
    engine::Vector3 getEndPrevPosition() const;

    engine::Transform* start() const { return m_start.get(); }
    engine::Transform* end() const { return m_end.get(); }
    bool isTight() const { return m_tight; }

private:
    engine::Ref<engine::Transform> m_start, m_end;
    bool m_tight = false;
};
