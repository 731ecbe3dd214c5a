#pragma once
// The boat holder and its model. The holder stands in the rig or on the
// island; the model, instantiated from the equipped Boat row's resource,
// carries the two splashes that spray while the boat moves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/world/ParticleSystem.h"
#include "framework/core/base/DisposableBehaviour.h"

class BoatModel : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;

    engine::Ref<engine::Transform> m_particleFrontDummy;
    engine::Ref<engine::Transform> m_particleBackDummy;
    engine::Ref<engine::ParticleSystem> m_splashParticle1;
    engine::Ref<engine::ParticleSystem> m_splashParticle2;

    void awake() override;
    void setActiveEmmision(bool active);
    void flipParticle(bool flip);
    float emissionRateOverTime1() const { return m_emissionRateOverTime1; }
    float emissionRateOverTime2() const { return m_emissionRateOverTime2; }

protected:
    void Dispose(bool disposing) override;

private:
    float m_emissionRateOverTime1 = 0;
    float m_emissionRateOverTime2 = 0;
};

class Boat : public engine::Component {
public:
    engine::Ref<engine::physics::BoxCollider> m_boxcollider;

    void awake() override;
    void initialize(int tableId) { setBoat(tableId); }
    // 0 or less (or a row missing from the table) leaves the boat without a model.
    void setBoat(int tableId);
    void setActiveEmmision(bool active);
    void flipParticle(bool flip);
    void show();
    void hide();

    bool isParticleFlip() const { return m_isParticleFlip; }
    engine::Rect bounds() const { return m_boxcollider ? m_boxcollider->bounds() : engine::Rect{}; }
    engine::Transform* cachedTransform() const { return m_cachedTransform.get(); }
    BoatModel* boatModel() const { return m_boatModel.get(); }
    // The Boat row of the current model, 0 without one.
    int boatId() const { return m_boatModel ? m_boatId : 0; }

private:
    engine::Ref<BoatModel> m_boatModel;
    engine::Ref<engine::Transform> m_cachedTransform;
    bool m_isParticleFlip = false;
    int m_boatId = 0;
};
