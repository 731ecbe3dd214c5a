#pragma once
// The three tab bars in the game's look, for the window templates that hold
// them: side tabs down a panel's left edge with a sliding highlight and the
// page title above the pages; a row of icon tabs across the top with an
// underline under the selected one; and a row of named tabs with a
// description line and a badge per tab. Each item is a button bound to its
// tab item; the pages are left empty for the window to fill.
#include <string>
#include <vector>

#include "engine/ui/UINode.h"

class UIHorizontalTab;
class UIVerticalTab;
class UIVerticalTabItem;
class UIWindowTab;

namespace TabBars {

struct Item {
    int id = 0;
    std::string icon;  // sprite of the vertical and horizontal items
    int stringId = 0;  // page title (vertical, horizontal) or the tab's name (window tab)
    int descStringId = 0;  // window tabs: the description line
};

template <class Bar>
struct Built {
    Bar* bar = nullptr;
    engine::Node root;
    std::vector<engine::Node> items;  // "Item<id>"
    std::vector<engine::Node> pages;  // "Page<id>", the area right of (or below) the tabs
};

// Built under area (stretched over it), the pages filling what the tabs leave.
Built<UIVerticalTab> vertical(engine::Node area, const std::vector<Item>& items);
Built<UIHorizontalTab> horizontal(engine::Node area, const std::vector<Item>& items);
Built<UIWindowTab> window(engine::Node area, const std::vector<Item>& items);

// Side tabs of an icon and a name each down a titled panel's left edge, and
// the page title to their right; the window places its own pages from
// pageLeft and adds the items.
struct Named {
    UIVerticalTab* bar = nullptr;
    engine::Node root;  // "Tabs": the panel below its title bar
    float tabWidth = 0;
    float pageLeft = 0;  // where the pages start, from the root's left edge
};
// tabWidth: as wide as the longest single-word tab name needs.
Named named(engine::Node panel, float tabWidth);
// The item "name" in row index, titled and labelled by the string, showing page when chosen.
UIVerticalTabItem* namedItem(const Named& tabs, const char* name, int index, int stringId, const std::string& icon,
                             engine::Node page);

}  // namespace TabBars
