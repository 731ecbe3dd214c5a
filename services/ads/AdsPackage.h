#pragma once
// An ordered group of advert units shown in turn: each show starts at the
// unit after the one last tried.
#include <functional>
#include <vector>

#include "services/ads/AdsUnit.h"

namespace TLib {

class AdsPackage {
public:
    using GetUnit = std::function<AdsUnit*(int uuid)>;

    virtual ~AdsPackage() = default;
    void Dispose() { Dispose(true); }
    virtual void initialize(int uuid) { m_uuid = uuid; }

    int uuid() const { return m_uuid; }
    void addUnit(int unitUuid) { m_units.push_back(unitUuid); }
    const std::vector<int>& units() const { return m_units; }
    int curShowIndex() const { return m_curShowIndex; }

    // Tries each unit at most once, from the current one; true when one started a show.
    bool show(const GetUnit& getUnit, const AdsShowCallback& callback);
    // One unit: shows it when loaded, otherwise asks it to load.
    bool show(AdsUnit* unit, const AdsShowCallback& callback);
    void nextShowIndex();

protected:
    virtual void Dispose(bool /*disposing*/) {}

    int m_uuid = 0;
    std::vector<int> m_units;
    int m_curShowIndex = 0;
};

}  // namespace TLib
