/*
 * Shows one map icon, chosen by the sprite name in the create data that initialize receives.
 */
#include "game/ui/map/UIMapMiniLayoutGroupItem.h"

#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "game/ui/window/WindowSprites.h"

void UIMapMiniLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgMapMiniIcon), "m_imgMapMiniIcon is null");
}

void UIMapMiniLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIMapMiniLayoutGroupItemCreateData>(createData);
    // Data of another type leaves the icon as it was.
    if (data && m_imgMapMiniIcon) WindowSprites::apply(m_imgMapMiniIcon.get(), data->spriteName);
}
