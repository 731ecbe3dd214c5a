#pragma once
// The play scene's cut scenes: one object per cut scene, named as the
// CutScene rows name them, each with its timeline. The play scene builds
// them; a stand-in play scene adds them the same way, and a side scene adds
// one of them on its own stage.
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/UINode.h"

namespace engine {
class Scene;
}
class GameCutScene;

namespace PlayCutScenes {

void build(engine::Scene& s);

struct Stage {
    std::function<void(engine::Node stage)> fill;  // the sprites the timeline's tracks move
    bool arrival = true;  // the Conditions/Arrived slow-motion signal receiver
};

// A cut scene's root object "name": inactive until it plays; its timeline
// from "Timeline/<name>" with its speed controller, its stage, and its
// speed-up panel on a canvas of its own; make adds the cut scene itself.
GameCutScene* addRoot(engine::Scene& s, const std::string& name, const Stage& stage,
                      const std::function<GameCutScene*(engine::Entity* root)>& make);

template <class Kind>
Kind* add(engine::Scene& s, const std::string& name, const Stage& stage) {
    return static_cast<Kind*>(
        addRoot(s, name, stage, [](engine::Entity* root) -> GameCutScene* { return root->addComponent<Kind>(); }));
}

}  // namespace PlayCutScenes
