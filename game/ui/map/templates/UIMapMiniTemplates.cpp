// The small map icon cell.
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/map/UIMapMiniLayoutGroupItem.h"

WM_TEMPLATE(UIMapMiniLayoutGroupItem::kPath, [](engine::TemplateBuilder& b) {
    engine::Node root = b.root("UIMapMiniLayoutGroupItem").rect({0.5f, 0.5f}, {Style::kIcon, Style::kIcon});
    auto* item = root.add<UIMapMiniLayoutGroupItem>();
    // The cell face stretches over the whole root and takes no raycasts, so it does not catch taps
    // meant for what lies around it.
    WindowFrame::image(root.child("Cell").fullScreen(), Style::kCellSprite, Style::kPanelInset, true)
        ->setRaycastTarget(false);
    // The icon is 16 units smaller than the cell, so when centred it leaves a rim of 8 on each
    // side.
    item->m_imgMapMiniIcon =
        WindowFrame::image(root.child("Icon").rect({0.5f, 0.5f}, {Style::kIcon - 16, Style::kIcon - 16}),
                           "icon_map_sunnycove", Style::kWhite);
    item->m_imgMapMiniIcon->setRaycastTarget(false);
});
