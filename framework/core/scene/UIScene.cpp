/*
 * Shows, hides and reports the block image that covers a scene's UI; without the image the calls
 * do nothing and the block counts as inactive.
 */
#include "framework/core/scene/UIScene.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "framework/core/graphics/UIHelper.h"

namespace TLib {

void UIScene::setActiveBlock(bool active, float alpha) {
    engine::ui::Image* block = m_block.get();
    if (!block) return;
    engine::Entity* obj = block->entity();
    obj->setActive(active);
    // Colour and order matter only while visible, so they are set anew at each show.
    if (!active) return;
    block->setColor(engine::Color(0.f, 0.f, 0.f, alpha));
    // In front of everything else under the UI root.
    UIHelper::setFront(transform(), obj->transform());
}

bool UIScene::isActiveBlock() const {
    const engine::ui::Image* block = m_block.get();
    return block && block->entity()->activeSelf();
}

}  // namespace TLib
