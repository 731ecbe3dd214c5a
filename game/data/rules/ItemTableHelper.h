#pragma once
// Look-ups over the TotalItem table and over the parallel id and count lists
// in which the tables write costs and rewards (matched by index).
#include <string>
#include <vector>

#include "game/data/keys/eItemType.h"

class ItemTableHelper {
public:
    // The count beside the first id equal to pickItemId; -1 when the id is
    // not listed (the caller then shows no count) or has no count beside it.
    static int pickCount(int pickItemId, const std::vector<int>& ids, const std::vector<int>& counts);
    // The same for an id the caller knows to be listed; asserts that the
    // lists match in length and answers 0 for an id that is not there.
    static int findCount(int findItemId, const std::vector<int>& ids, const std::vector<int>& counts);

    // The item's icon sprite name; "" (with the not-found log) for an unknown item.
    static std::string getIconName(int itemId);
    // getIconName of each id, in order.
    static std::vector<std::string> idsToIconNames(const std::vector<int>& itemIds);
    // The item's type; Currency (0, with the not-found log) for an unknown item.
    static eItemType getType(int itemId);
};
