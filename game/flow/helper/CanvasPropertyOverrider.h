#pragma once
// Puts its canvas into the safe area (when asked) and above the root canvas
// by a fixed number of sorting steps.
#include "engine/core/Component.h"

class CanvasPropertyOverrider : public engine::Component {
public:
    bool isSafeCanvas = true;
    int additionalSortingOrder = 0;

    void UpdateCanvasProperty(int rootSortingOrder);
};
