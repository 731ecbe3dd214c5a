// The catalogue window on the recycling scroller and its row of fish cells.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/fish/UICatalogWindow.h"
#include "game/ui/fish/UIFishScroll.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

// Used both to register the row and as the controller's cell template, so the two cannot drift
// apart.
constexpr const char* kRowPath = "UI/Window/UICatalogWindow/UIFishScrollCellGridView";
// Sets both the items built into a row and the controller's cells per row. If those differed,
// entries would be left out or shown twice.
constexpr int kColumns = 7;
constexpr float kCell = 120;
constexpr float kGap = 24;

// Builds one cell on node and fills the view's references. Marks that depend on the data are made
// here once and only switched on or off later, so a recycled cell needs no new nodes.
UIFishScrollCellView* cellView(Node node) {
    auto* view = node.add<UIFishScrollCellView>();
    Node panel = node.child("Panel").fullScreen();
    view->m_rectPanel = engine::ui::RectTransform::of(panel.entity());
    view->m_canvasGroupPanel = panel.add<engine::ui::CanvasGroup>();
    wf::image(panel.child("Face").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    // In a cell of 120 the icon is 96 by 76 and raised by 10, so it spans 32 to 108 from the
    // bottom and clears the stars, which end at 28.
    view->m_fishIcon = wf::image(panel.child("Icon").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-24, -44}), "fish_sardine",
                                 Style::kWhite);
    view->m_fishIcon->setRaycastTarget(false);
    Node stars = panel.child("Stars").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 22});
    auto* row = stars.add<engine::ui::HorizontalLayoutGroup>();
    row->setChildAlignment(TextAnchor::MiddleCenter);
    // Five stars of 22 fill 110 of the cell's 120, so a larger star would spill over the sides.
    for (int i = 0; i < 5; ++i) {
        auto* star = wf::image(stars.child("Star" + std::to_string(i + 1)).rect({0.5f, 0.5f}, {22, 22}), eSprite::IconStarOn,
                               Style::kWhite);
        star->setRaycastTarget(false);
        view->m_imgStars.emplace_back(star);
    }
    // The fish mark and the deco mark share this corner and size, so no more than one of them
    // should be active. The cell starts with the fish mark showing and the deco mark off.
    Node fishMark = panel.child("FishMark").rect({0, 1}, {0, 1}, {0, 1}, {6, -6}, {28, 28});
    wf::image(fishMark, "ui_loading_fish", Style::kWhite)->setRaycastTarget(false);
    view->m_objFishMiniIcon = fishMark.entity();
    Node decoMark = panel.child("DecoMark").rect({0, 1}, {0, 1}, {0, 1}, {6, -6}, {28, 28});
    wf::image(decoMark, "Engine/Shell", Style::kWhite)->setRaycastTarget(false);
    view->m_objDecoMiniIcon = decoMark.entity();
    decoMark.active(false);
    Node send = panel.child("SendTriangle").rect({1, 1}, {1, 1}, {1, 1}, {-6, -6}, {36, 36});
    wf::image(send, "ui_icon_send", Style::kWhite)->setRaycastTarget(false);
    view->m_sendTriangle = send.entity();
    send.active(false);
    // Sits at the bottom right, since the upper corners hold the fish or deco mark and the send
    // arrow.
    view->m_imgCheckMark =
        wf::image(panel.child("CheckMark").rect({1, 0}, {1, 0}, {1, 0}, {-6, 6}, {32, 32}), "ui_icon_check", Style::kWhite);
    view->m_imgCheckMark->setRaycastTarget(false);
    view->m_imgCheckMark->entity()->setActive(false);
    auto* button = node.add<engine::ui::Button>();
    view->m_button = button;
    // The view may be destroyed before a tap is delivered, so the handler tests its Ref first.
    button->onClick([r = engine::Ref<UIFishScrollCellView>(view)] {
        if (r) r->onClick();
    });
    return view;
}

}  // namespace

WM_TEMPLATE(kRowPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishScrollCellGridView").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, UICatalogFishScrollController::kRowSize});
    auto* grid = root.add<UIFishScrollCellGridView>();
    // Seven cells of 120 and six gaps of 24 make 984, which has to fit inside the window's panel
    // of 1200.
    const float width = kColumns * kCell + (kColumns - 1) * kGap;
    for (int i = 0; i < kColumns; ++i) {
        // Offsets run from the row's centre. The first cell sits at -492 + 60 = -432, each next
        // one 144 further right, so the fourth is at 0 and the last at 432.
        Node column = root.child("Cell" + std::to_string(i + 1))
                          .rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2 + kCell / 2 + i * (kCell + kGap), 0}, {kCell, kCell});
        auto* item = column.add<UIFishScrollCellGridViewItem>();
        // The view lives on a child of the item's node, so it can be hidden while the column
        // itself stays active.
        item->m_cellView = cellView(column.child("View").fullScreen());
        // The order of this list is the column order that the row's setData counts by.
        grid->m_cellViewItems.emplace_back(item);
    }
});

WM_TEMPLATE(UICatalogWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UICatalogWindow").fullScreen();
    auto* w = root.add<UICatalogWindow>();
    wf::Parts parts = wf::titled(root, w, {1200, 880}, static_cast<int>(eString::FishCatalogue));
    const float top = Style::kTitleBarHeight + Style::kPadding;
    // The count line hangs one padding below the title bar and is 56 high. The scroll area's
    // height below is worked out from the same numbers.
    Node count = parts.panel.child("Count").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * Style::kPadding, 56});
    // The label ends 16 left of the middle and the value starts at the middle, so the two read as
    // one line whatever their lengths.
    wf::stringText(count.child("Label").rect({0, 0}, {0.5f, 1}, {1, 0.5f}, {-16, 0}, {0, 0}), static_cast<int>(eString::Caught),
                   Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleRight);
    w->m_textCount = wf::text(count.child("Value").rect({0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}), Style::kBodySize,
                              Style::kInk, TextAnchor::MiddleLeft);
    // Anchored at the bottom, one padding up. The height gives up the title area, the 56 of the
    // count line, a gap of 16 and that bottom padding, so a change to the count line's height must
    // be made here too.
    Node view = parts.panel.child("Scroll").rect({0, 0}, {1, 1}, {0.5f, 0}, {0, Style::kPadding},
                                                 {-2 * Style::kPadding, -top - 56 - 16 - Style::kPadding});
    wf::image(view, Style::kCellSprite, Style::kSky, true);
    // 16 shorter than the frame, so rows are clipped 8 inside its upper and lower edges.
    Node viewport = view.child("Viewport").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -16});
    viewport.add<engine::ui::RectMask2D>();
    // Pinned to the top with no height of its own, because the number of rows is not known while
    // the template is built.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* scroller = view.add<engine::ui::RecyclingScroller>();
    scroller->m_scrollRect = scroll;
    // The controller sits beside the scroller and needs all three values below: the scroller it
    // feeds, the row to create and the entries in each row.
    auto* controller = view.add<UICatalogFishScrollController>();
    controller->m_scroller = scroller;
    controller->m_cellViewTemplate = kRowPath;
    controller->m_numberOfCellsPerRow = kColumns;
    w->m_scrollController = controller;
    wf::finish(parts, w);
});
