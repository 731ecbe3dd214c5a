#pragma once
// The pieces that list windows' templates build again and again: a list
// laid out in a row, a column or a grid with its cell template, the lock
// note over a locked cell or cost, an item tile (an icon over its count)
// and the button faces that stack in one place of a cell, at most one shown.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UINode.h"

namespace engine::ui {
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace Cells {

// A list of List::kItemPath cells on node, laid out by Layout (a horizontal
// or vertical group) with that spacing, the cells keeping their own size.
template <class List, class Layout = engine::ui::VerticalLayoutGroup>
List* list(engine::Node node, float spacing, engine::ui::TextAnchor alignment) {
    auto* layout = node.add<Layout>();
    layout->setSpacing(spacing);
    layout->setChildAlignment(alignment);
    layout->setChildForceExpand(false);
    auto* l = node.add<List>();
    l->m_layoutGroup = layout;
    l->m_itemPrefabs = {List::kItemPath};
    return l;
}

// A grid of square cells in a fixed number of columns.
template <class List>
List* grid(engine::Node node, float cell, float spacing, int columns) {
    auto* layout = node.add<engine::ui::GridLayoutGroup>();
    layout->setCellSize({cell, cell});
    layout->setSpacing({spacing, spacing});
    layout->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, columns);
    layout->setChildAlignment(engine::ui::TextAnchor::UpperLeft);
    auto* l = node.add<List>();
    l->m_layoutGroup = layout;
    l->m_itemPrefabs = {List::kItemPath};
    return l;
}

// On lock: the dark rounded note with the lock icon at its left and the
// note's text after it; the text is returned.
struct LockNote {
    float iconSize = 48;
    float textLeft = 80;  // where the text starts, from the note's left edge
    int textSize = 0;  // 0: the small size
    engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleLeft;
};
engine::ui::Text* lockNote(engine::Node lock, const LockNote& look = {});

// On tile: a white cell with an icon at its top and a count below.
void itemTile(engine::Node tile, float iconSize, engine::Ref<engine::ui::Image>& icon,
              engine::Ref<engine::ui::Text>& count);

// A face of a cell's button area: the same rectangle for every face of that
// area, anchored at a point of parent with an offset.
engine::Node face(engine::Node parent, const char* name, engine::Vector2 anchor, engine::Vector2 offset,
                  engine::Vector2 size);
// A face that is no button: a rounded plate of a colour with one
// localised label over it; the plate is returned.
engine::ui::Image* labelFace(engine::Node face, engine::Color color, int stringId, int textSize);

// A scroll view filling view: a clipping viewport and a content that the
// list on it sizes along the scroll (horizontal: from the left edge, the
// view's height; vertical: from the top, the view's width).
struct Scroller {
    engine::ui::ScrollRect* scroll = nullptr;
    engine::Node viewport;
    engine::Node content;
};
Scroller scroller(engine::Node view, bool horizontal);

}  // namespace Cells
