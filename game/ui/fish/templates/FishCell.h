#pragma once
// The fish cell's parts, built on a node of any size: the cell face, the
// fish, its grade stars along the bottom, the send arrow and the check mark.
#include "engine/ui/UINode.h"

class UIFishLayoutGroupItem;

namespace FishCell {

inline constexpr const char* kItemPath = "UI/Window/UIFish/UIFishLayoutGroupItem";
inline constexpr float kSize = 176;

// Adds the cell to node; clickable cells get a button bound to the cell's tap.
UIFishLayoutGroupItem* build(engine::Node node, float starSize, bool clickable = true);

}  // namespace FishCell
