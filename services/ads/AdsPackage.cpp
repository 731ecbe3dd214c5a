/*
 * Picks which advert unit of a group to show, moving round the group so that successive shows
 * start at different units. A unit that is not loaded is asked to load and passed over, ready for
 * a later turn.
 */
#include "services/ads/AdsPackage.h"

#include "framework/core/console/Console.h"

namespace TLib {

bool AdsPackage::show(const GetUnit& getUnit, const AdsShowCallback& callback) {
    const int count = static_cast<int>(m_units.size());
    Console::assertion(static_cast<bool>(getUnit));
    Console::assertion(count > 0);
    Console::assertion(m_curShowIndex >= 0 && m_curShowIndex < count, "curShowIndex {0}", m_curShowIndex);
    if (count == 0 || !getUnit) return false;
    // With units {4, 5, 6} and index 1, an unloaded 5 is requested and the index becomes 2; a
    // loaded 6 is shown and the index wraps to 0, so the next show starts at 4.
    for (int tries = 0; tries < count; ++tries) {
        if (m_curShowIndex < 0 || m_curShowIndex >= count) m_curShowIndex = 0;
        AdsUnit* unit = getUnit(m_units[static_cast<size_t>(m_curShowIndex)]);
        if (!unit) {
            // A unit id that is no longer registered: skip it.
            nextShowIndex();
            continue;
        }
        if (show(unit, callback)) return true;
    }
    return false;
}

bool AdsPackage::show(AdsUnit* unit, const AdsShowCallback& callback) {
    const char* com = AdsUnit::comName(unit->comType());
    const char* kind = AdsUnit::unitName(unit->unitType());
    Console::trace("Ads show ready {0}, {1}", com, kind);
    nextShowIndex();
    if (unit->isLoaded()) return unit->show(callback);
    Console::trace("Ads is not loaded {0}, {1}", com, kind);
    unit->request();
    return false;
}

void AdsPackage::nextShowIndex() {
    ++m_curShowIndex;
    if (m_curShowIndex >= static_cast<int>(m_units.size())) m_curShowIndex = 0;
}

}  // namespace TLib
