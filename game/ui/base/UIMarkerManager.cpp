#include "game/ui/base/UIMarkerManager.h"

namespace {
std::vector<eMarkerType>& applied() {
    static std::vector<eMarkerType> list;
    return list;
}
}  // namespace

void UIMarkerManager::apply(eMarkerType type) { applied().push_back(type); }

void UIMarkerManager::Dispose() {}

const std::vector<eMarkerType>& UIMarkerManager::appliedTypes() { return applied(); }

void UIMarkerManager::clearApplied() { applied().clear(); }
