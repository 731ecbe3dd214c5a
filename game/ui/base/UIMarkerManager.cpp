#include "game/ui/base/UIMarkerManager.h"

void UIMarkerManager::apply(eMarkerType type) { applied()(type); }

void UIMarkerManager::Dispose() {}

engine::Tap<eMarkerType>& UIMarkerManager::applied() {
    static engine::Tap<eMarkerType> tap;
    return tap;
}
