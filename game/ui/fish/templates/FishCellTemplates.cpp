// The fish cell, alone (for lists) and as other templates embed it.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eSprite.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"

using engine::Node;
namespace wf = WindowFrame;

namespace FishCell {

UIFishLayoutGroupItem* build(Node node, float starSize, bool clickable) {
    auto* item = node.add<UIFishLayoutGroupItem>();
    Node panel = node.child("Panel").fullScreen();
    item->m_rectPanel = panel->transformAs<engine::ui::RectTransform>();
    item->m_canvasGroupPanel = panel.add<engine::ui::CanvasGroup>();
    // The face catches the tap for the cell's button.
    wf::image(panel.child("Face").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    item->m_fishIcon =
        wf::image(panel.child("Icon").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, starSize * 0.4f}, {-starSize, -starSize * 1.6f}),
                  "fish_sardine", Style::kWhite);
    item->m_fishIcon->setRaycastTarget(false);
    Node stars = panel.child("Stars").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kGrid}, {0, starSize});
    auto* row = stars.add<engine::ui::HorizontalLayoutGroup>();
    row->setChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i) {
        auto* star = wf::image(stars.child("Star" + std::to_string(i + 1)).rect({0.5f, 0.5f}, {starSize, starSize}),
                               eSprite::IconStarOn, Style::kWhite);
        star->setRaycastTarget(false);
        item->m_imgStars.push_back(star);
    }
    Node send = panel.child("SendTriangle").rect({1, 1}, {1, 1}, {1, 1}, {-Style::kGrid, -Style::kGrid}, {56, 56});
    wf::image(send, "ui_icon_send", Style::kWhite)->setRaycastTarget(false);
    item->m_sendTriangle = send.entity();
    send.active(false);
    item->m_imgCheckMark = wf::image(panel.child("CheckMark").rect({0, 1}, {0, 1}, {0, 1}, {Style::kGrid, -Style::kGrid}, {48, 48}),
                                     "ui_icon_check", Style::kWhite);
    item->m_imgCheckMark->setRaycastTarget(false);
    item->m_imgCheckMark->entity()->setActive(false);
    if (clickable) {
        auto* button = node.add<engine::ui::Button>();
        item->m_button = button;
        button->onClick([r = engine::Ref<UIFishLayoutGroupItem>(item)] {
            if (r) r->onClick();
        });
    }
    return item;
}

}  // namespace FishCell

WM_TEMPLATE(FishCell::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishLayoutGroupItem").rect({0.5f, 0.5f}, {FishCell::kSize, FishCell::kSize});
    FishCell::build(root, 28);
});
