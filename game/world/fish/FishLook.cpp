/*
 * Assembles a fish's nodes, Skeleton and Fish component, handing out one cached skeleton per art.
 */
#include "game/world/fish/FishLook.h"

#include <map>

#include "game/world/fish/Fish.h"

namespace FishLook {

std::shared_ptr<const engine::SkeletonData> skeleton(const std::string& art) {
    static std::map<std::string, std::shared_ptr<const engine::SkeletonData>> cache;
    // The reference stays valid because std::map never moves its elements; a new art's empty entry
    // is filled at the end.
    auto& data = cache[art];
    if (data) return data;
    auto d = std::make_shared<engine::SkeletonData>();
    d->bones = {{"root", -1, {0, 0}}, {"body", 0, {0, 0}}, {"head", 1, {-0.42f, 0.02f}}, {"tail", 1, {0.42f, 0}}};
    engine::SkeletonData::Slot body;
    body.name = "body";
    body.bone = 1;
    body.sprite = art;
    d->slots.push_back(body);
    engine::SkeletonData::Animation swim;
    swim.name = Fish::eAnimation::Animation;
    swim.duration = 1.2f;
    swim.loop = true;
    // Only the body bone moves, its head and tail children with it; the last key repeats the
    // first, so the loop has no jump.
    swim.tracks.push_back(
        {1, {{0, {0, 0}}, {0.3f, {0.02f, 0.04f}}, {0.6f, {0, 0}}, {0.9f, {-0.02f, -0.04f}}, {1.2f, {0, 0}}}});
    d->animations.push_back(swim);
    data = d;
    return data;
}

Fish* build(const engine::Node& fish, int tableId, const std::string& art, float size) {
    engine::Node look = fish.child("Root");
    // With size 2 the head's x of -0.42 lands at 0.84, ahead of the fish.
    engine::Node bones = look.child("Skeleton").scale({-size, size, 1});
    auto* skeletonComponent = bones.add<engine::Skeleton>();
    skeletonComponent->setSkeletonData(skeleton(art));
    auto* component = fish.add<Fish>();
    component->m_tableId = tableId;
    component->m_root = look->transform();
    component->m_skeleton = skeletonComponent;
    return component;
}

}  // namespace FishLook
