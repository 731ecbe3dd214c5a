/*
 * Builds node trees for parts of list windows on nodes the caller supplies, drawing through the
 * WindowFrame helpers so they share one style. Nothing is kept between calls: each function hands
 * back the components or nodes that the caller has to fill or bind.
 */
#include "game/ui/base/templates/Cells.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"

namespace Cells {

namespace wf = WindowFrame;
using engine::Node;
using engine::ui::TextAnchor;

engine::ui::Text* lockNote(Node lock, const LockNote& look) {
    wf::image(lock, Style::kToastSprite, Style::kToast, true);
    wf::image(lock.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {look.iconSize, look.iconSize}),
              "ui_icon_lock", Style::kWhite);
    // With the default look the icon spans 16 to 64 and the text starts at 80. The width gives up
    // textLeft + 16, which leaves 16 free at the right edge.
    auto* text = wf::text(lock.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {look.textLeft, 0}, {-look.textLeft - 16, 0}),
                          look.textSize > 0 ? look.textSize : Style::kSmallSize, Style::kWhite, look.anchor);
    text->setWrap(true);
    return text;
}

void itemTile(Node tile, float iconSize, engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& count) {
    wf::image(tile, Style::kCellSprite, Style::kWhite, true);
    icon = wf::image(tile.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {iconSize, iconSize}), "",
                     Style::kWhite);
    count = wf::text(tile.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 44}), Style::kSmallSize,
                     Style::kInk, TextAnchor::MiddleCenter);
    count->setWrap(true);
}

// One anchor serves as both anchor corners and the pivot, so the offset runs between matching
// points: anchor {1, 0.5} with offset {-16, 0} puts the face's right edge 16 inside the parent's.
Node face(Node parent, const char* name, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
    return parent.child(name).rect(anchor, anchor, anchor, offset, size);
}

engine::ui::Image* labelFace(Node face, engine::Color color, int stringId, int textSize) {
    auto* plate = wf::image(face, Style::kButtonSprite, color, true);
    wf::stringText(face.child("Label").fullScreen(), stringId, textSize, Style::kWhite, TextAnchor::MiddleCenter);
    return plate;
}

Scroller scroller(Node view, bool horizontal) {
    Scroller s;
    // Clear but hit: a drag over the space between cells reaches the scroller.
    view.add<engine::ui::Image>()->setColor(Style::kClear);
    s.viewport = view.child("Viewport").fullScreen();
    s.viewport.add<engine::ui::RectMask2D>();
    // Content stretches across the scroll but has size 0 along it, so it has no length until a
    // list sizes it. The pivot sits on the starting edge, so it grows away from that edge.
    s.content = horizontal ? s.viewport.child("Content").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0})
                           : s.viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    s.scroll = view.add<engine::ui::ScrollRect>();
    s.scroll->setViewport(engine::ui::RectTransform::of(s.viewport.entity()));
    s.scroll->setContent(engine::ui::RectTransform::of(s.content.entity()));
    s.scroll->setHorizontal(horizontal);
    s.scroll->setVertical(!horizontal);
    return s;
}

}  // namespace Cells
