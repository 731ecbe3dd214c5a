#pragma once
// The game's sound manager: the library's, over this class, with plays by
// Resource-table id.
#include <vector>

#include "framework/core/sound/SoundManager.h"

class GameSoundManager : public TLib::SoundManager<GameSoundManager> {
public:
    using TLib::SoundManager<GameSoundManager>::play;

    // The library's play of the resource's path; id 0 plays nothing.
    void play(int resId, TLib::SoundType type, float prevFadeOut = 0, float curFadeIn = 0, bool loop = false,
              int sameCount = 3);

    // Resource ids asked for through play(int, ...), oldest first: the sounds
    // themselves need clips that tests do not have.
    static const std::vector<int>& playedResIds();
    static void clearPlayed();
};
