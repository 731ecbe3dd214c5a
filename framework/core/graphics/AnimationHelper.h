#pragma once
// Clip lookup in an animator's controller.
#include <memory>
#include <string>

#include "engine/world/Animator.h"

namespace TLib {

class AnimationHelper {
public:
    static std::shared_ptr<engine::AnimationClip> findClip(engine::Animator* animator, const std::string& clipName);
    // Seconds; 0 without such a clip.
    static float getLength(engine::Animator* animator, const std::string& clipName);
};

}  // namespace TLib
