/*
 * Switches a pooled effect's particle systems on and off as a group and times the end of a play.
 * play() cancels a pending end, moves and activates the effect, then a routine waits playTime()
 * and stops or disposes it.
 */
#include "framework/core/pool/ParticlePool.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace TLib {

void ParticlePool::awake() { setParticlesActive(false); }

void ParticlePool::setParticlesActive(bool active) {
    for (auto& system : m_particleSystems)
        if (system) system->entity()->setActive(active);
}

float ParticlePool::playTime() const {
    // Systems of 1.5 s and 3 s give 3; null references are skipped.
    float longest = 0;
    for (auto& system : m_particleSystems)
        if (system) longest = std::max(longest, system->duration());
    return longest;
}

void ParticlePool::play(engine::Vector3 position, ePlay playStatus) {
    // An earlier AutoStop or AutoDestroy must not cut this play short.
    stopAllRoutines();
    transform()->setPosition(position);
    setParticlesActive(true);
    if (playStatus == ePlay::None) return;
    startRoutine(coEndPlay(playTime(), playStatus));
}

engine::Routine ParticlePool::coEndPlay(float seconds, ePlay playStatus) {
    co_await engine::waitSeconds(seconds);
    if (playStatus == ePlay::AutoStop) setParticlesActive(false);
    else Dispose();
}

void ParticlePool::pushPool() { setParticlesActive(false); }

}  // namespace TLib
