#pragma once
// The cost list as other windows' templates embed it: a centred row of cost cells.
#include "engine/ui/UINode.h"

class UINeedItemLayoutGroup;

namespace NeedItemList {

inline constexpr float kCellWidth = 160;
inline constexpr float kCellHeight = 176;

// Makes node a centred row of cost cells, spacing apart.
UINeedItemLayoutGroup* build(engine::Node node, float spacing);

}  // namespace NeedItemList
