#pragma once
// A pooled particle effect: its particle systems stay switched off until
// play(), which can switch them off again, or dispose the effect, once the
// longest of them has run its duration.
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/world/ParticleSystem.h"
#include "engine/core/Routine.h"
#include "framework/core/pool/BasePool.h"

namespace TLib {

class ParticlePool : public engine::Cloneable<ParticlePool, BasePool> {
public:
    enum class ePlay : int { None = 0, AutoDestroy = 1, AutoStop = 2 };

    // Switches off the object of every particle system of the list.
    void awake() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_particleSystems); }

    // Moves the effect to a world position and switches its particle systems
    // on; AutoStop switches them off and AutoDestroy disposes the effect once
    // the play time (game time) has passed. A new play replaces the pending end of the last one.
    void play(engine::Vector3 position, ePlay playStatus);
    // The longest duration among the particle systems; 0 without any, so
    // the end of a play comes on the next frame.
    float playTime() const;

    // Assigned on the template.
    std::vector<engine::Ref<engine::ParticleSystem>> m_particleSystems;

protected:
    // Switches the particle systems off; it returns the object to no pool,
    // a deriving class does that.
    void pushPool() override;

private:
    void setParticlesActive(bool active);
    engine::Routine coEndPlay(float seconds, ePlay playStatus);
};

}  // namespace TLib
