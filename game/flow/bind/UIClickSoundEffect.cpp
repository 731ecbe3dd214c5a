/*
 * Forwards the click's id to the sound manager as an SE.
 */
#include "game/flow/bind/UIClickSoundEffect.h"

#include "game/flow/GameSoundManager.h"

void UIClickSoundEffect::onPlay(int id) { GameSoundManager::instance()->play(id, TLib::SoundType::SE, 0, 0, false, 3); }
