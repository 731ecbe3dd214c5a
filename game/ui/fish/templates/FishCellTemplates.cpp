// The fish cell, alone (for lists) and as other templates embed it.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eSprite.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/fish/templates/FishCell.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace FishCell {

// Returns the stars in child order, so index i is the node named Star(i + 1). The layout group
// places them, which is why each gets only a size and no offset.
std::vector<engine::Ref<engine::ui::Image>> stars(Node row, float size, TextAnchor alignment) {
    auto* layout = row.add<engine::ui::HorizontalLayoutGroup>();
    layout->setChildAlignment(alignment);
    std::vector<engine::Ref<engine::ui::Image>> out;
    for (int i = 0; i < 5; ++i)
        out.emplace_back(wf::icon(row.child("Star" + std::to_string(i + 1)).rect({0.5f, 0.5f}, {size, size}), eSprite::IconStarOn));
    return out;
}

// Puts the item component on node itself and all visuals under a Panel child, then fills the
// item's references one by one. The star size also sets the room kept free around the fish.
UIFishLayoutGroupItem* build(Node node, float starSize, bool clickable) {
    auto* item = node.add<UIFishLayoutGroupItem>();
    Node panel = node.child("Panel").fullScreen();
    item->m_rectPanel = panel->transformAs<engine::ui::RectTransform>();
    item->m_canvasGroupPanel = panel.add<engine::ui::CanvasGroup>();
    // The face catches the tap for the cell's button.
    wf::image(panel.child("Face").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    // The icon stretches with the cell, less a margin taken from the star size. In a cell of 176
    // with stars of 28 it is 148 wide and 131.2 high, raised by 11.2, so its lower edge sits 33.6
    // above the cell's bottom.
    item->m_fishIcon =
        wf::image(panel.child("Icon").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, starSize * 0.4f}, {-starSize, -starSize * 1.6f}),
                  "fish_sardine", Style::kWhite);
    // The pictures over the face ignore touches, so a tap on them still lands on the face.
    item->m_fishIcon->setRaycastTarget(false);
    item->m_imgStars = stars(panel.child("Stars").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kGrid}, {0, starSize}), starSize,
                             TextAnchor::MiddleCenter);
    Node send = panel.child("SendTriangle").rect({1, 1}, {1, 1}, {1, 1}, {-Style::kGrid, -Style::kGrid}, {56, 56});
    wf::image(send, "ui_icon_send", Style::kWhite)->setRaycastTarget(false);
    item->m_sendTriangle = send.entity();
    send.active(false);
    item->m_imgCheckMark = wf::image(panel.child("CheckMark").rect({0, 1}, {0, 1}, {0, 1}, {Style::kGrid, -Style::kGrid}, {48, 48}),
                                     "ui_icon_check", Style::kWhite);
    item->m_imgCheckMark->setRaycastTarget(false);
    item->m_imgCheckMark->entity()->setActive(false);
    // Without a button m_button is not set here, so code that uses it must allow for that.
    if (clickable) {
        auto* button = node.add<engine::ui::Button>();
        item->m_button = button;
        // The handler holds a Ref and tests it, so a tap that arrives after the item is gone does
        // nothing.
        button->onClick([r = engine::Ref<UIFishLayoutGroupItem>(item)] {
            if (r) r->onClick();
        });
    }
    return item;
}

Card card(Node panel) {
    constexpr float kCard = 280;
    const float top = Style::kTitleBarHeight + Style::kPadding;
    Card c;
    // Not clickable, as the card only shows the fish. Five stars of 40 take 200 of its 280 width.
    c.item = build(panel.child("Fish").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding * 2, -top}, {kCard, kCard}), 40, false);
    // The column begins one padding right of the cell. Its width gives back x and two more
    // paddings, so the right margin equals the cell's left margin.
    const float x = Style::kPadding * 2 + kCard + Style::kPadding;
    Node column = panel.child("Column").rect({0, 1}, {1, 1}, {0, 1}, {x, -top}, {-x - Style::kPadding * 2, kCard});
    c.name = wf::text(column.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {0, 128}), Style::kTitleSize,
                      Style::kInk, TextAnchor::MiddleLeft);
    // The name covers 16 to 144 below the column's top and the price 176 to 240, both within the
    // card's height of 280.
    Node price = column.child("Price").rect({0, 1}, {1, 1}, {0, 1}, {0, -176}, {0, 64});
    wf::icon(price.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
             "icon_item_gold");
    // The text starts 16 past the coin, and its width shrinks by the same amount, which keeps its
    // right edge on the row's edge.
    c.price = wf::text(price.child("Value").rect({0, 0}, {1, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0},
                                                 {-(Style::kIconSmall + 16), 0}),
                       Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    return c;
}

}  // namespace FishCell

WM_TEMPLATE(FishCell::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishLayoutGroupItem").rect({0.5f, 0.5f}, {FishCell::kSize, FishCell::kSize});
    FishCell::build(root, 28);
});
