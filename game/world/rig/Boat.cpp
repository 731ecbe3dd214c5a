/*
 * Keeps one boat model under a holder entity and drives that model's splash particles.
 * Boat::setBoat disposes of the old model, looks the id up in the Boat table and instantiates the
 * row's resource as a child of the holder. The holder's splash calls forward to the current model
 * and do nothing without one. The model reads its emission rates once in awake, and switching the
 * splashes on later restores those rates.
 */
#include "game/world/rig/Boat.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/ResourceManager.h"

void BoatModel::awake() {
    TLib::Console::assertion(static_cast<bool>(m_particleFrontDummy), "m_particleFrontDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_particleBackDummy), "m_particleBackDummy is null");
    // The rates must be read before the setActiveEmmision(false) below sets them to 0; read
    // afterwards, they would be 0 and the splashes could never come back on.
    if (m_splashParticle1) m_emissionRateOverTime1 = m_splashParticle1->emissionRate();
    if (m_splashParticle2) m_emissionRateOverTime2 = m_splashParticle2->emissionRate();
    setActiveEmmision(false);
    flipParticle(false);
}

void BoatModel::setActiveEmmision(bool active) {
    if (m_splashParticle1) m_splashParticle1->setEmissionRate(active ? m_emissionRateOverTime1 : 0.f);
    if (m_splashParticle2) m_splashParticle2->setEmissionRate(active ? m_emissionRateOverTime2 : 0.f);
}

void BoatModel::flipParticle(bool flip) {
    if (!m_splashParticle1) return;
    engine::Transform* t = m_splashParticle1->transform();
    t->setLocalScale(flip ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
    // Without the chosen dummy the splash is still mirrored but stays where it is.
    if (engine::Transform* dummy = flip ? m_particleBackDummy.get() : m_particleFrontDummy.get())
        t->setPosition(dummy->position());
}

void BoatModel::Dispose(bool disposing) {
    if (disposing && entity()) engine::destroy(entity());
    TLib::DisposableBehaviour::Dispose(disposing);
}

void Boat::awake() {
    TLib::Console::assertion(static_cast<bool>(m_boxcollider), "m_boxcollider is null");
    m_cachedTransform = transform();
}

void Boat::setBoat(int tableId) {
    // The old model and its id are cleared first, so each early return below leaves an empty boat
    // and not a stale one.
    if (BoatModel* old = m_boatModel.get()) old->Dispose();
    m_boatModel = nullptr;
    m_boatId = 0;
    if (tableId <= 0) return;
    // A boat the table does not know leaves the boat empty rather than breaking the rig.
    const BoatRow* row = GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, tableId);
    if (!row) return;
    m_boatModel = ResourceManager::instance()->instantiate<BoatModel>(row->resId, entity());
    // The id is recorded only once a model exists, so a failed instantiation reports 0.
    if (m_boatModel) m_boatId = tableId;
}

void Boat::setActiveEmmision(bool active) {
    if (m_boatModel) m_boatModel->setActiveEmmision(active);
}

void Boat::flipParticle(bool flip) {
    if (!m_boatModel) return;
    // The flag changes only together with a model, so a call on an empty boat is not remembered.
    m_isParticleFlip = flip;
    m_boatModel->flipParticle(flip);
}

void Boat::show() { entity()->setActive(true); }
void Boat::hide() { entity()->setActive(false); }
