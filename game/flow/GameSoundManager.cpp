/*
 * Turns plays, stops and checks by resource id into the library's calls by path. The enum and flag
 * forms of play go through the integer one, so they share its zero check and its event.
 */
#include "game/flow/GameSoundManager.h"

#include "engine/core/Entity.h"
#include "game/data/tables/GameTableManager.h"

void GameSoundManager::initialize() {
    // Only a missing holder is created; one already set is kept. Both are in place before the
    // library's own initialize runs.
    if (!m_bgmHolder || !m_seHolder)
        setHolders(m_bgmHolder ? m_bgmHolder.get() : entity()->createChild("Bgm")->transform(),
                   m_seHolder ? m_seHolder.get() : entity()->createChild("SE")->transform());
    TLib::SoundManager<GameSoundManager>::initialize();
}

engine::Event<int, TLib::SoundType>& GameSoundManager::playTap() {
    static engine::Event<int, TLib::SoundType> tap;
    return tap;
}

void GameSoundManager::play(int resId, TLib::SoundType type, float prevFadeOut, float curFadeIn, bool loop,
                            int sameCount) {
    // Returning here also keeps id 0 out of playTap.
    if (resId == 0) return;
    // Listeners are told before the path is looked up, so they hear of the request whatever
    // becomes of the sound.
    playTap().invoke(resId, type);
    play(GameTableManager::instance()->getResourceFullPath(resId), type, prevFadeOut, curFadeIn, loop, sameCount);
}

void GameSoundManager::play(eResource resId, TLib::SoundType type, float prevFadeOut, float curFadeIn, bool loop,
                            int sameCount) {
    play(static_cast<int>(resId), type, prevFadeOut, curFadeIn, loop, sameCount);
}

void GameSoundManager::play(bool, int resId, TLib::SoundType type, float prevFadeOut, float curFadeIn, bool loop,
                            int sameCount) {
    play(resId, type, prevFadeOut, curFadeIn, loop, sameCount);
}

void GameSoundManager::stop(eResource resId, float curFadeOut) {
    // Unlike play and isPlaying, this looks up the path without testing for id 0.
    stop(GameTableManager::instance()->getResourceFullPath(static_cast<int>(resId)), curFadeOut);
}

bool GameSoundManager::isPlaying(int resId, TLib::SoundType type) {
    if (resId == 0) return false;
    return isPlaying(GameTableManager::instance()->getResourceFullPath(resId), type);
}

bool GameSoundManager::isPlaying(eResource resId, TLib::SoundType type) {
    return isPlaying(static_cast<int>(resId), type);
}
