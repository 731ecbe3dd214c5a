/*
 * Looks up a clip by exact name in the animator's controller, and reads its length through the
 * same search.
 */
#include "framework/core/graphics/AnimationHelper.h"

namespace TLib {

std::shared_ptr<engine::AnimationClip> AnimationHelper::findClip(engine::Animator* animator,
                                                                 const std::string& clipName) {
    if (!animator || !animator->controller()) return nullptr;
    // Null entries are skipped, and the first of two clips with the same name wins.
    for (auto& c : animator->controller()->clips)
        if (c && c->name == clipName) return c;
    return nullptr;
}

float AnimationHelper::getLength(engine::Animator* animator, const std::string& clipName) {
    auto clip = findClip(animator, clipName);
    return clip ? clip->length : 0.f;
}

}  // namespace TLib
