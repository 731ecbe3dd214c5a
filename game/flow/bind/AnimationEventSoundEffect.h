#pragma once
// Plays a sound effect from an animation event; templates bind the event to
// onPlaySound with the sound's Resource id.
#include "engine/core/Component.h"
#include "game/data/keys/eResource.h"

class AnimationEventSoundEffect : public engine::Component {
public:
    void onPlaySound(eResource id);
};
