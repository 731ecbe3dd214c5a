#pragma once
// Tall screens (twice as high as wide or more) fit the canvas to the width,
// all others to the height.
#include "engine/core/Component.h"

class AutoReferenceResolutionMatch : public engine::Component {
public:
    void awake() override { setMatch(); }
    void setMatch();
};
