/*
 * Makes the backdrop's image a raycast target, if it has one.
 */
#include "game/ui/base/UIWindowBlock.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"

void UIWindowBlock::awake() {
    if (auto* image = entity()->getComponent<engine::ui::Image>()) image->setRaycastTarget(true);
}
