#pragma once
// How a fish is put together in a map: a node with the Fish, a "Root" child
// (turned over when the fish swims left) and under it a "Skeleton" showing
// the fish's art on a swaying body bone, with the "head" bone at the art's
// front. The fish art faces left, so the look is mirrored: the fish swims
// along its own +x, as its movement expects.
#include <memory>
#include <string>

#include "engine/scene/Templates.h"
#include "engine/world/Skeleton.h"

class Fish;

namespace FishLook {

// One per art, shared by every fish that wears it.
std::shared_ptr<const engine::SkeletonData> skeleton(const std::string& art);

// Adds the look and the Fish (Fish row tableId) to the node; size scales the art.
Fish* build(const engine::Node& fish, int tableId, const std::string& art, float size);

}  // namespace FishLook
