#pragma once
// The star particles: turned like the sun and moon, emitting at the rate
// their curve gives for the day position.
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "engine/world/AnimationCurve.h"
#include "engine/world/ParticleSystem.h"

class PlayScene;
class DayController;

class Star : public engine::Cloneable<Star> {
public:
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_partcle); }

    engine::Ref<engine::ParticleSystem> m_partcle;
    engine::AnimationCurve m_curveParticle;
    PlayScene* m_playScene = nullptr;
    engine::Ref<DayController> m_dayController;
};
