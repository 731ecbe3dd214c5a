#include "game/flow/bind/SoundHelper.h"

#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/GameSoundManager.h"

namespace {
const TotalItemRow* itemRow(int itemId) {
    // The table logs an unknown id; a stale or wrong id must not end the gain.
    return GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, itemId);
}
}  // namespace

void SoundHelper::playGetItemSound(int itemId) {
    if (itemId <= 0) return;
    if (const TotalItemRow* row = itemRow(itemId))
        GameSoundManager::instance()->play(row->getSoundResId, TLib::SoundType::SE, 0, 0, false, 3);
}

void SoundHelper::playUseItemSound(int itemId) {
    if (itemId <= 0) return;
    if (const TotalItemRow* row = itemRow(itemId))
        GameSoundManager::instance()->play(row->useSoundResId, TLib::SoundType::SE, 0, 0, false, 3);
}
