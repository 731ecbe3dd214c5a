#include "game/ui/base/UIMarkerManager.h"

void UIMarkerManager::apply(eMarkerType type) { applied()(type); }

void UIMarkerManager::Dispose() { disposed()(0); }

engine::Tap<eMarkerType>& UIMarkerManager::applied() {
    static engine::Tap<eMarkerType> tap;
    return tap;
}

engine::Tap<int>& UIMarkerManager::disposed() {
    static engine::Tap<int> tap;
    return tap;
}
