/*
 * Ensures on awake that the mask's entity has a RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask2D::awake() { RectTransform::of(entity()); }

}  // namespace engine::ui
