#pragma once
// The fishing line between the rod end and the hook. So far: its two ends;
// the rope comes with the rig.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FishLine : public engine::Component {
public:
    void setLine(engine::Transform* start, engine::Transform* end) {
        m_start = start;
        m_end = end;
    }
    engine::Transform* start() const { return m_start.get(); }
    engine::Transform* end() const { return m_end.get(); }

private:
    engine::Ref<engine::Transform> m_start, m_end;
};
