#pragma once
// Clips the drawing of its entity's descendants to its rectangle (scroll
// view viewports). Ray casts skip its descendants outside its rect too.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public Component {
public:
    void awake() override;
};

}  // namespace engine::ui
