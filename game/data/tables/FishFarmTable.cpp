/*
 * Describes the aquarium rows and walks an aquarium's chests in a circle. The walk works on the
 * order of chestLinkIds alone: one method finds the position after a given chest, the other turns
 * that position into an id. No place in the circle is stored, so the caller passes the current
 * chest each time.
 */
#include "game/data/tables/FishFarmTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FishFarmRow>& FishFarmRow::schema() {
    static const auto s = engine::json::Schema<FishFarmRow>()
                              .base(TLib::TableRow::schema())
                              .field("nameLinkId", &FishFarmRow::nameLinkId)
                              .field("iconName", &FishFarmRow::iconName)
                              .field("needUserLevel", &FishFarmRow::needUserLevel)
                              .field("mapResId", &FishFarmRow::mapResId)
                              .field("chestLinkIds", &FishFarmRow::chestLinkIds)
                              .field("defaultSlotLinkId", &FishFarmRow::defaultSlotLinkId)
                              .field("maxSlotLinkId", &FishFarmRow::maxSlotLinkId)
                              .field("feedTime", &FishFarmRow::feedTime);
    return s;
}

int FishFarmRow::getNextChestIndex(int chestId) const {
    // The chests cycle: the first follows the last, and an unlisted id is followed by the first.
    int i = -1;
    for (size_t k = 0; k < chestLinkIds.size(); ++k) {
        // The first match counts if an id is listed twice.
        if (chestLinkIds[k] == chestId) {
            i = static_cast<int>(k);
            break;
        }
    }
    // With chests {11, 12, 13}, 12 gives index 2, 13 gives 3 and wraps to 0, and an unlisted 99
    // keeps i at -1 and also gives 0.
    const int next = i + 1;
    return next >= static_cast<int>(chestLinkIds.size()) ? 0 : next;
}

int FishFarmRow::getNextChestId(int chestId) const {
    // A row without chests has nothing to follow with.
    if (chestLinkIds.empty()) return 0;
    return chestLinkIds[static_cast<size_t>(getNextChestIndex(chestId))];
}
