#pragma once
// The library's advert manager: owns every advert unit and package by id,
// shows a package on request and reports how it went, once, as
// (eAdsShowResult, eAdsPlayResult). Units and packages draw their ids from
// one counter. A unit's object is parented under the manager's.
//
//   class GameAdsManager : public TLib::AdsManager<GameAdsManager> ...
#include <map>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/base/TypeName.h"
#include "framework/core/base/UUID.h"
#include "services/ads/AdsPackage.h"
#include "services/ads/AdsUnit.h"

namespace TLib {

// The part of AdsManager<T> that does not depend on T.
class AdsManagerCore {
public:
    virtual ~AdsManagerCore() = default;

    void Dispose() { Dispose(true); }
    // Starts the id counter afresh: the next id made is 1.
    virtual void initialize() { m_uuid.initialize(); }

    template <class P>
    int addPackage() {
        return registerPackage(std::make_unique<P>());
    }
    // Adopts an existing unit component.
    template <class U>
    int addUnit(U* unit, int packageUuid, const std::string& appId, const std::string& unitId) {
        return registerUnit(unit, typeName<U>(), packageUuid, appId, unitId);
    }
    // Makes a new object holding a new U first.
    template <class U>
    int addUnit(int packageUuid, const std::string& appId, const std::string& unitId) {
        engine::Entity* e = engine::Entity::create(typeName<U>());
        return addUnit<U>(e->addComponent<U>(), packageUuid, appId, unitId);
    }

    AdsUnit* getUnit(int uuid) const;
    AdsPackage* getPackage(int uuid) const;
    // The first registered unit of that network and kind.
    template <class U>
    U* getUnit(AdsUnit::eCom com, AdsUnit::eUnit unit) const {
        for (const auto& [id, ref] : m_units)
            if (AdsUnit* u = ref.get(); u && u->comType() == com && u->unitType() == unit) return dynamic_cast<U*>(u);
        return nullptr;
    }

    // Reports at most once; a null callback is allowed.
    void show(int packageUuid, AdsShowCallback callback);
    bool isShowing() const;
    // Asks a registered unit to load; an unknown id does nothing.
    void request(int unitUuid);

    size_t unitCount() const { return m_units.size(); }
    size_t packageCount() const { return m_packages.size(); }

protected:
    virtual void Dispose(bool disposing);
    // The object units are parented under.
    virtual engine::Entity* managerEntity() = 0;

    int registerPackage(std::unique_ptr<AdsPackage> package);
    int registerUnit(AdsUnit* unit, const std::string& name, int packageUuid, const std::string& appId,
                     const std::string& unitId);

    std::map<int, engine::Ref<AdsUnit>> m_units;
    std::map<int, std::unique_ptr<AdsPackage>> m_packages;
    UUID m_uuid;
};

template <class T>
class AdsManager : public ComponentSingleton<T>, public AdsManagerCore {
public:
    using AdsManagerCore::Dispose;

protected:
    engine::Entity* managerEntity() override { return this->entity(); }
};

}  // namespace TLib
