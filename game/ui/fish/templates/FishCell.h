#pragma once
// The fish cell's parts, built on a node of any size: the cell face, the
// fish, its grade stars along the bottom, the send arrow and the check mark.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UINode.h"

namespace engine::ui {
class Image;
class Text;
enum class TextAnchor;
}
class UIFishLayoutGroupItem;

namespace FishCell {

inline constexpr const char* kItemPath = "UI/Window/UIFish/UIFishLayoutGroupItem";
inline constexpr float kSize = 176;

// Five grade stars of that size in a row on node, laid out with that alignment.
std::vector<engine::Ref<engine::ui::Image>> stars(engine::Node row, float size, engine::ui::TextAnchor alignment);

// Adds the cell to node; clickable cells get a button bound to the cell's tap.
UIFishLayoutGroupItem* build(engine::Node node, float starSize, bool clickable = true);

// The fish card of the windows that ask about one fish (sell it, send it to
// the aquarium): the cell at the panel's top left below the title bar, and
// beside it the fish's name over its price.
struct Card {
    UIFishLayoutGroupItem* item = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* price = nullptr;
};
Card card(engine::Node panel);

}  // namespace FishCell
