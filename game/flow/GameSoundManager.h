#pragma once
// The game's sound manager: the library's, over this class.
#include "framework/core/SoundManager.h"

class GameSoundManager : public TLib::SoundManager<GameSoundManager> {};
