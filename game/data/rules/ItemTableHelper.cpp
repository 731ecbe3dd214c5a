/*
 * Answers item questions in two ways: by finding an id's position in one list and reading the
 * parallel list at that position, or by fetching the item's row from the TotalItem table. Nothing
 * is kept between calls.
 */
#include "game/data/rules/ItemTableHelper.h"

#include <algorithm>
#include <cstddef>

#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"

namespace {

// Position of the first element equal to id, or -1.
std::ptrdiff_t indexOf(int id, const std::vector<int>& ids) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : it - ids.begin();
}

}  // namespace

int ItemTableHelper::pickCount(int pickItemId, const std::vector<int>& ids, const std::vector<int>& counts) {
    const std::ptrdiff_t i = indexOf(pickItemId, ids);
    // Covers a count list shorter than the id list: ids {5, 7} with counts {10} give -1 for 7
    // instead of a read past the end.
    if (i < 0 || static_cast<size_t>(i) >= counts.size()) return -1;
    return counts[static_cast<size_t>(i)];
}

int ItemTableHelper::findCount(int findItemId, const std::vector<int>& ids, const std::vector<int>& counts) {
    TLib::Console::assertion(ids.size() == counts.size());
    const std::ptrdiff_t i = indexOf(findItemId, ids);
    // Bounds are tested even after the assertion, so a length mismatch that gets past it yields 0.
    if (i < 0 || static_cast<size_t>(i) >= counts.size()) return 0;
    return counts[static_cast<size_t>(i)];
}

std::string ItemTableHelper::getIconName(int itemId) {
    const TotalItemRow* row = GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, itemId);
    return row ? row->iconName : std::string();
}

std::vector<std::string> ItemTableHelper::idsToIconNames(const std::vector<int>& itemIds) {
    std::vector<std::string> names;
    names.reserve(itemIds.size());
    // An unknown id still adds an empty name, which keeps the result aligned with itemIds.
    for (int id : itemIds) names.push_back(getIconName(id));
    return names;
}

eItemType ItemTableHelper::getType(int itemId) {
    const TotalItemRow* row = GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, itemId);
    return row ? row->type : eItemType::Currency;
}
