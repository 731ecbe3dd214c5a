/*
 * Registers advert packages and units under ids and routes a show request to a package. Packages
 * hold only unit ids, so show lends the package a lookup into m_units each time. A package has to
 * be registered before the units meant for it. Units are held by reference and may vanish on their
 * own, which is why lookups can give null and loops skip such entries.
 */
#include "services/ads/AdsManager.h"

#include "framework/core/console/Console.h"
#include "framework/core/system/SystemHelper.h"

namespace TLib {

int AdsManagerCore::registerPackage(std::unique_ptr<AdsPackage> package) {
    // Units draw from the same counter, so a package and a unit never share an id while the
    // counter runs on.
    const int id = m_uuid.make();
    package->initialize(id);
    m_packages[id] = std::move(package);
    return id;
}

int AdsManagerCore::registerUnit(AdsUnit* unit, const std::string& name, int packageUuid, const std::string& appId,
                                 const std::string& unitId) {
    engine::Entity* e = unit->entity();
    e->setName(name);
    e->setParent(managerEntity(), false);
    e->transform()->setLocalPosition({0, 0, 0});
    const int id = m_uuid.make();
    unit->initialize(id, appId, unitId);
    m_units[id] = unit;
    // With an unknown package id the unit is still registered and can be requested by its id, but
    // no package will ever show it.
    if (AdsPackage* p = getPackage(packageUuid)) p->addUnit(id);
    Console::trace("addUnit packageUuid {0}, appId {1}, unitId {2}, name {3}", packageUuid, appId, unitId, name);
    return id;
}

AdsUnit* AdsManagerCore::getUnit(int uuid) const {
    auto it = m_units.find(uuid);
    return it != m_units.end() ? it->second.get() : nullptr;
}

AdsPackage* AdsManagerCore::getPackage(int uuid) const {
    auto it = m_packages.find(uuid);
    return it != m_packages.end() ? it->second.get() : nullptr;
}

void AdsManagerCore::show(int packageUuid, AdsShowCallback callback) {
    // One report per show: a unit that reports a failure and then lets the
    // package go on to the next must not make a second answer.
    auto reported = std::make_shared<bool>(false);
    AdsShowCallback once = [reported, callback = std::move(callback)](eAdsShowResult s, eAdsPlayResult p) {
        // Copies of this callback share one flag. If a unit reports (Show, Fail) and the remaining
        // units are not loaded, the later Exhausted answer finds the flag set and is dropped.
        if (*reported) return;
        *reported = true;
        if (callback) callback(s, p);
    };
    if (!SystemHelper::isInternetReachable()) return once(eAdsShowResult::InternetNotRechable, eAdsPlayResult::None);
    AdsPackage* package = getPackage(packageUuid);
    if (!package) return once(eAdsShowResult::InvalidPackage, eAdsPlayResult::None);
    if (!package->show([this](int uuid) { return getUnit(uuid); }, once))
        once(eAdsShowResult::Exhausted, eAdsPlayResult::None);
}

bool AdsManagerCore::isShowing() const {
    for (const auto& [id, ref] : m_units)
        if (AdsUnit* u = ref.get(); u && u->isShowing()) return true;
    return false;
}

void AdsManagerCore::request(int unitUuid) {
    if (AdsUnit* u = getUnit(unitUuid)) u->request();
}

void AdsManagerCore::Dispose(bool disposing) {
    if (!disposing) return;
    for (auto& [id, ref] : m_units)
        if (AdsUnit* u = ref.get()) {
            // The unit is disposed while its object still exists; destroying the object comes
            // after.
            u->Dispose();
            engine::destroy(u->entity());
        }
    m_units.clear();
    for (auto& [id, p] : m_packages) p->Dispose();
    m_packages.clear();
}

}  // namespace TLib
