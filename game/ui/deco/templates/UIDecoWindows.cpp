// The decoration window: the cells in a scrolling grid on the left, the
// selected decoration's information on the right.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/deco/UIDecoWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// Cells are 152 square with 16 between them and around the edge; the grid's width and the
// content's height are derived from these three numbers.
constexpr float kCell = 152;
constexpr float kGap = 16;
constexpr int kColumns = 4;

// Icons do not catch raycasts, so a tap on a picture still reaches the button on the cell under
// it.
engine::ui::Image* icon(Node node, const std::string& sprite) {
    auto* img = wf::image(node, sprite, Style::kWhite);
    img->setRaycastTarget(false);
    return img;
}
}  // namespace

WM_TEMPLATE(UIDecoLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIDecoLayoutGroupItem").rect({0.5f, 0.5f}, {kCell, kCell});
    auto* item = root.add<UIDecoLayoutGroupItem>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    // The handler holds a Ref and tests it, so a click that comes after the item is gone does
    // nothing.
    root.add<engine::ui::Button>()->onClick([r = engine::Ref<UIDecoLayoutGroupItem>(item)] {
        if (r) r->onClick();
    });
    item->m_imgDecoIcon = icon(root.child("Icon").rect({0.5f, 0.5f}, {104, 104}), "deco_flowerbed");
    // The anchors and the pivot all sit at the bottom right corner, so {-6, 6} moves the buff icon
    // 6 units inward on both axes.
    item->m_imgeBuffIcon = icon(root.child("Buff").rect({1, 0}, {1, 0}, {1, 0}, {-6, 6}, {48, 48}), "icon_buff_deco01");
    Node select = root.child("Select").fullScreen();
    wf::image(select, Style::kCellSprite, {Style::kAction.r, Style::kAction.g, Style::kAction.b, 0.35f}, true)
        ->setRaycastTarget(false);
    // The highlight stays active at alpha 0, so showing a selection needs only a change of alpha.
    // It covers the whole cell, so it must not block raycasts or the button would get no taps.
    item->m_cgSelect = select.add<engine::ui::CanvasGroup>();
    item->m_cgSelect->setAlpha(0.f);
    item->m_cgSelect->setBlocksRaycasts(false);
});

WM_TEMPLATE(eWindow::DecoWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIDecoWindow").fullScreen();
    auto* w = root.add<UIDecoWindow>();
    wf::Parts parts = wf::titled(root, w, {1600, 880}, static_cast<int>(eString::Decorations));
    const float top = Style::kTitleBarHeight + Style::kPadding;
    // 4 * 152 + 5 * 16 = 688: four cells, the three gaps between them and the padding at both
    // sides.
    const float gridWidth = kColumns * kCell + (kColumns + 1) * kGap;
    // The view stretches over the panel's height, so the negative height is an inset: the title
    // bar and padding above, one padding below.
    Node view = parts.panel.child("Grid").rect({0, 0}, {0, 1}, {0, 1}, {Style::kPadding, -top}, {gridWidth, -top - Style::kPadding});
    wf::image(view, Style::kCellSprite, Style::kSky, true);
    Node viewport = view.child("Viewport").fullScreen();
    viewport.add<engine::ui::RectMask2D>();
    // The content hangs from the top edge and is as wide as the viewport. Its height here fits
    // five rows: 5 * 168 + 16 = 856.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 5 * (kCell + kGap) + kGap});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* grid = content.add<engine::ui::GridLayoutGroup>();
    grid->setCellSize({kCell, kCell});
    grid->setSpacing({kGap, kGap});
    grid->setPadding({kGap, kGap, kGap, kGap});
    // The column count is fixed because the view is exactly four cells wide and does not scroll
    // sideways.
    grid->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
    auto* list = content.add<UIDecoLayoutGroup>();
    list->m_layoutGroup = grid;
    // The list names its cell by the same path under which the template above is registered; the
    // two have to stay equal.
    list->m_itemPrefabs = {UIDecoLayoutGroup::kItemPath};
    w->m_uiDecoLayoutGroup = list;

    const float infoX = Style::kPadding * 2 + gridWidth;
    // The information panel takes the width the grid leaves: it starts two paddings plus 688 from
    // the left and ends one padding before the right edge.
    Node infoNode = parts.panel.child("Info").rect({0, 0}, {1, 1}, {0, 1}, {infoX, -top}, {-infoX - Style::kPadding, -top - Style::kPadding});
    auto* info = infoNode.add<UIDecoInfoPanel>();
    wf::image(infoNode, Style::kCellSprite, Style::kPanelInset, true)->setRaycastTarget(false);
    Node picture = infoNode.child("Picture").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding, -Style::kPadding}, {280, 280});
    info->m_rectSkeleton = engine::ui::RectTransform::of(picture.entity());
    info->m_skeleton = icon(picture, "deco_flowerbed");
    const float textX = Style::kPadding * 2 + 280;
    info->m_textName = wf::text(infoNode.child("Name").rect({0, 1}, {1, 1}, {0, 1}, {textX, -Style::kPadding}, {-textX - Style::kPadding, 112}),
                                Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    // This row starts 120 below the top of the name, which is 112 high, and is 160 high, so it
    // ends level with the 280 high picture.
    Node buff = infoNode.child("Buff").rect({0, 1}, {1, 1}, {0, 1}, {textX, -Style::kPadding - 120}, {-textX - Style::kPadding, 160});
    info->m_imgBuffIcon = icon(buff.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kIconSmall, Style::kIconSmall}),
                               "icon_buff_deco01");
    info->m_textBuff = wf::text(buff.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {Style::kIconSmall + 16, 0}, {-(Style::kIconSmall + 16), 0}),
                                Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    // The description starts one padding under the picture and ends 136 plus one padding above the
    // bottom. The lock panel is 112 high and sits one padding up, so 24 remain between them.
    info->m_textDesc = wf::text(infoNode.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 1}, {0, -Style::kPadding * 2 - 280}, {-2 * Style::kPadding, -Style::kPadding * 3 - 280 - 136}),
                                Style::kSmallSize, Style::kInkSoft, TextAnchor::UpperLeft);
    Node lock = infoNode.child("LockPanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kPadding}, {-2 * Style::kPadding, 112});
    wf::image(lock, Style::kCellSprite, Style::kWhite, true)->setRaycastTarget(false);
    icon(lock.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64}), "ui_icon_lock");
    // The text starts at 96, which is 16 + 64 for the lock icon and 16 more; the width of -112
    // leaves 16 free at the right.
    info->m_textLockCondition = wf::text(lock.child("Condition").rect({0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-112, 0}),
                                         Style::kSmallSize, Style::kShort, TextAnchor::MiddleLeft);
    // The entity is kept, not a component, so the icon and the condition text can be switched on
    // and off together with the panel.
    info->m_objLockPanel = lock.entity();
    w->m_uiDecoInfoPanel = info;
    wf::finish(parts, w);
});
