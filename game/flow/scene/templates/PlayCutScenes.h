#pragma once
// The play scene's cut scenes: one object per cut scene, named as the
// CutScene rows name them, each with its timeline. The play scene builds
// them; a stand-in play scene adds them the same way.
namespace engine {
class Scene;
}

namespace PlayCutScenes {
void build(engine::Scene& s);
}
