#pragma once
// The world of the "Play" scene, built by the scene's builder: the camera rig
// (camera, 2D follow, parallax layers Far, Mid and Near, blur, the sky with
// its sun, moon and stars), the day with its light, the sea's water, the
// island with its buildings, pens, decorations, harbour, character and
// boat, and the dummies and scroll area the play scene's fields name.
// Layout: the water line is y = 0; the island spans x -25..0 and the sea
// runs east of it.
namespace engine {
class Entity;
}
class PlayScene;

namespace PlayWorld {
// Builds under `root` (a root of the scene being built) and binds the
// scene's world fields. Call before the root is attached or while it is inactive.
void build(engine::Entity* root, PlayScene* scene);

inline constexpr float kLandCameraX = -12.f;
inline constexpr float kCameraY = 2.5f;
inline constexpr float kFishingCameraX = 10.f;
}  // namespace PlayWorld
