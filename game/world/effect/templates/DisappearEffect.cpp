// The puff at the hook after a catch.
#include "engine/scene/Templates.h"
#include "engine/world/ParticleSystem.h"
#include "game/data/keys/ePool.h"
#include "game/world/effect/CommonEffect.h"

WM_TEMPLATE("Effect/DisappearEffect", [](engine::TemplateBuilder& b) {
    auto root = b.root(ePool::DisappearEffect);
    auto* effect = root.add<CommonEffect>();
    // The effect must outlast its particles: the burst lives for 0.6 s, so the puff is gone when
    // the object returns at 0.8 s. A longer lifetime below needs a longer duration here.
    effect->m_duration = 0.8f;
    auto puff = root.child("Puff");
    auto* particles = puff.add<engine::ParticleSystem>();
    particles->setBurstCount(12);
    particles->setStartLifetime(0.6f);
    particles->setStartSpeed(1.5f);
    particles->setStartSize(0.15f);
    particles->setSpreadAngle(360);
    particles->setPlayOnAwake(true);
    effect->m_effect = puff.entity();
});
