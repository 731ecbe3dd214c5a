#pragma once
// The game's sound manager: the library's, over this class, with plays,
// stops and checks by Resource-table id. Id 0 plays nothing and is never
// playing.
#include "engine/core/Event.h"
#include "framework/core/sound/SoundManager.h"
#include "game/data/keys/eResource.h"

class GameSoundManager : public TLib::SoundManager<GameSoundManager> {
public:
    using TLib::SoundManager<GameSoundManager>::play;
    using TLib::SoundManager<GameSoundManager>::stop;
    using TLib::SoundManager<GameSoundManager>::isPlaying;

    // Made on first use, with no template to place it: the speakers' holders
    // are its own children, made here when nobody set them.
    void initialize() override;

    void play(int resId, TLib::SoundType type, float prevFadeOut = 0, float curFadeIn = 0, bool loop = false,
              int sameCount = 3);
    void play(eResource resId, TLib::SoundType type, float prevFadeOut = 0, float curFadeIn = 0, bool loop = false,
              int sameCount = 3);
    // The flag is not passed on: this is the plain play above.
    void play(bool forceStopBgmList, int resId, TLib::SoundType type, float prevFadeOut = 0, float curFadeIn = 0,
              bool loop = false, int sameCount = 3);

    void stop(eResource resId, float curFadeOut = 0);

    bool isPlaying(int resId, TLib::SoundType type);
    bool isPlaying(eResource resId, TLib::SoundType type);

    // Every play by id that reaches the library, as (id, channel). Nothing in
    // the game listens; tests and tools subscribe to see what was asked
    // without sound clips.
    static engine::Event<int, TLib::SoundType>& playTap();
};
