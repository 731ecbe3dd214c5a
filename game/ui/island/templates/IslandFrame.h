#pragma once
// The pieces the island windows' templates share: the building window (a
// wide panel with side tabs, a page per tab and the resource bar above), the
// building upgrade page, cost lists, badges and small labelled buttons.
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"

namespace engine::ui {
class Button;
class Text;
enum class TextAnchor;
}  // namespace engine::ui
class UIBuildingTab;
class UIBuildingTabItem;
class UIBuildingUpgradePanel;
class UIGameWindow;
class UIMarker;
class UINeedItemLayoutGroup;
class UITopWidget;

namespace IslandFrame {

inline constexpr float kPanelWidth = 1776;
inline constexpr float kPanelHeight = 872;
inline constexpr float kTabWidth = 232;
inline constexpr float kTabHeight = 152;

struct Tab {
    int id;
    int stringId;
    const char* icon;
};

struct BuildingParts {
    WindowFrame::Parts frame;
    UIBuildingTab* tab = nullptr;
    UITopWidget* topWidget = nullptr;
    std::vector<engine::Node> pages;  // one per tab, in order
    std::vector<engine::Node> items;  // the tab items' nodes, in order
};

// The frame of the house, farm and marina windows on root, which holds the
// window component. Each tab item is then bound with bindTabItem.
BuildingParts buildingFrame(engine::Node root, UIGameWindow* window, int titleStringId, const std::vector<Tab>& tabs,
                            bool withTopWidget);
// Binds one tab item made on parts.items[i].
void bindTabItem(BuildingParts& parts, size_t i, UIBuildingTabItem* item, const Tab& tab);
// The frame with a tab item of class Item on each tab: own(item, tab, parts)
// sets the item's own fields, then it is bound to its page.
template <class Item, class Own>
BuildingParts buildingWindow(engine::Node root, UIGameWindow* window, int titleStringId, const std::vector<Tab>& tabs,
                             bool withTopWidget, Own own) {
    BuildingParts parts = buildingFrame(root, window, titleStringId, tabs, withTopWidget);
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* item = parts.items[i].template add<Item>();
        own(*item, tabs[i], parts);
        bindTabItem(parts, i, item, tabs[i]);
    }
    return parts;
}

// The building upgrade page inside page.
UIBuildingUpgradePanel* upgradePage(engine::Node page);
// A horizontal list of cost cells.
UINeedItemLayoutGroup* needList(engine::Node node);
// A red badge dot in a corner of node.
UIMarker* badge(engine::Node node, engine::Vector2 corner = {1, 1});
// A rounded button whose label is text of a string id (0: plain label).
engine::ui::Button* button(engine::Node node, engine::Color color, int stringId, const std::string& label = "");
// A text of one line that wraps and stays inside its box.
engine::ui::Text* text(engine::Node node, int size, engine::Color color, engine::ui::TextAnchor anchor,
                       const std::string& value = "");
// An icon with a count to its right ("12,500").
engine::ui::Text* priceLabel(engine::Node node, const char* icon);

}  // namespace IslandFrame
