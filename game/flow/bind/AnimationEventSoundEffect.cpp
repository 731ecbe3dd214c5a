/*
 * Forwards the event's id to the sound manager, played as an SE.
 */
#include "game/flow/bind/AnimationEventSoundEffect.h"

#include "game/flow/GameSoundManager.h"

void AnimationEventSoundEffect::onPlaySound(eResource id) {
    GameSoundManager::instance()->play(id, TLib::SoundType::SE, 0, 0, false, 3);
}
