#include "game/flow/GameSoundManager.h"

#include "game/data/tables/GameTableManager.h"

namespace {
std::vector<int>& played() {
    static std::vector<int> ids;
    return ids;
}
}  // namespace

void GameSoundManager::play(int resId, TLib::SoundType type, float prevFadeOut, float curFadeIn, bool loop,
                            int sameCount) {
    if (resId == 0) return;
    played().push_back(resId);
    play(GameTableManager::instance()->getResourceFullPath(resId), type, prevFadeOut, curFadeIn, loop, sameCount);
}

const std::vector<int>& GameSoundManager::playedResIds() { return played(); }

void GameSoundManager::clearPlayed() { played().clear(); }
