#pragma once
// Animation clips by name and the controller an animator plays them from.
// The state machines themselves are not driven here; what the library asks
// of them is the clip list and the clip lengths.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
};

struct AnimatorController {
    std::vector<std::shared_ptr<AnimationClip>> clips;
};

class Animator : public Component {
public:
    const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }
    void setController(std::shared_ptr<AnimatorController> c) { m_controller = std::move(c); }

private:
    std::shared_ptr<AnimatorController> m_controller;
};

}  // namespace engine
