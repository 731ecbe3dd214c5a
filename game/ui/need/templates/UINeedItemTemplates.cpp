// The cost cell and the add-slot window in the one window style.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/need/UIAddSlotWindow.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/need/templates/NeedItemList.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace NeedItemList {

// Puts the layout and the list on the same node and links them, so the cells are placed in that
// node. The caller sets the node's position and size first and fills the returned list later.
UINeedItemLayoutGroup* build(Node node, float spacing) {
    auto* layout = node.add<engine::ui::HorizontalLayoutGroup>();
    layout->setSpacing(spacing);
    layout->setChildAlignment(TextAnchor::MiddleCenter);
    auto* group = node.add<UINeedItemLayoutGroup>();
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {UINeedItemLayoutGroup::kItemPath};
    return group;
}

}  // namespace NeedItemList

WM_TEMPLATE(UINeedItemLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UINeedItemLayoutGroupItem").rect({0.5f, 0.5f}, {NeedItemList::kCellWidth, NeedItemList::kCellHeight});
    auto* item = root.add<UINeedItemLayoutGroupItem>();
    wf::image(root.child("Cell").fullScreen(), Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    // The icon hangs from the top edge and the count stands on the bottom edge, so each keeps its
    // distance from its own edge if the cell's height changes.
    item->m_imgIcon = wf::image(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -Style::kGrid * 2},
                                                        {Style::kIcon, Style::kIcon}),
                                "icon_item_wood", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    // The count stretches across the cell with one grid step free at each side.
    item->m_textCount = wf::text(root.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kGrid}, {-Style::kGrid * 2, 48}),
                                 Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
});

WM_TEMPLATE(UIAddSlotWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAddSlotWindow").fullScreen();
    auto* w = root.add<UIAddSlotWindow>();
    wf::Parts parts = wf::titled(root, w, {1040, 720}, static_cast<int>(eString::Notice));
    // The description, list and gold line are placed by their distance below this point, under the
    // title bar and the padding.
    const float top = Style::kTitleBarHeight + Style::kPadding;
    // The text is 16 narrower at each side than the list below it. Its height of 112 ends 16 above
    // the list, which starts at 128.
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * Style::kPadding - 32, 112}),
                         Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    Node list = parts.panel.child("NeedItemList")
                    .rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -top - 128}, {-2 * Style::kPadding, NeedItemList::kCellHeight});
    w->m_layoutGroup = NeedItemList::build(list, Style::kGrid * 3);
    // The gold line starts 128 + 176 + 16 = 320 below top, which is 16 under the list.
    Node gold = parts.panel.child("Gold").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                               {0, -top - 128 - NeedItemList::kCellHeight - 16}, {480, 64});
    // The window keeps the whole line's entity, so switching it off hides the icon and the figure
    // together.
    w->m_objGold = gold.entity();
    wf::image(gold.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {96, 0}, {Style::kIconSmall, Style::kIconSmall}),
              "icon_item_gold", Style::kWhite)
        ->setRaycastTarget(false);
    // The text starts 16 after the icon, which itself begins at 96. The same sum is taken off the
    // width, so the text ends at the line's right edge.
    w->m_textGold = wf::text(gold.child("Count").rect({0, 0}, {1, 1}, {0, 0.5f}, {96 + Style::kIconSmall + 16, 0},
                                                      {-(96 + Style::kIconSmall + 16), 0}),
                             Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // Places a button on the panel's bottom edge; x is the distance of its middle from the panel's
    // middle.
    auto bottom = [&](const char* name, float x) {
        return parts.panel.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, Style::kPadding},
                                            {Style::kButtonWidth, Style::kButtonHeight});
    };
    // Ties a button to a method of the window. The Ref is tested at each tap, so a tap after the
    // window is gone calls nothing.
    auto bind = [w](engine::ui::Button* button, void (UIAddSlotWindow::*fn)()) {
        button->onClick([r = engine::Ref<UIAddSlotWindow>(w), fn] {
            if (r) (r.get()->*fn)();
        });
    };
    // No and Yes stand 176 to either side of the middle, so their centres are 352 apart.
    w->m_btnNo = wf::button(bottom("NoButton", -176), Style::kNeutral, static_cast<int>(eString::No));
    // No closes the window and runs neither of the caller's callbacks.
    w->m_btnNo->onClick([r = engine::Ref<UIAddSlotWindow>(w)] {
        if (r) r->onClose();
    });
    w->m_btnYes = wf::button(bottom("YesButton", 176), Style::kAction, static_cast<int>(eString::Yes));
    bind(w->m_btnYes.get(), &UIAddSlotWindow::onYes);
    // The advert button takes the middle, between the other two. It relies on initialize to show
    // either this button or the pair.
    w->m_btnAds = wf::button(bottom("AdsButton", 0), Style::kSuccess, static_cast<int>(eString::WatchAd));
    bind(w->m_btnAds.get(), &UIAddSlotWindow::onAds);
    // The frame is finished after the buttons and references are in place.
    wf::finish(parts, w);
});
