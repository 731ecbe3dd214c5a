/*
 * Pushes a disposed object to the pool manager; without one, nothing happens.
 */
#include "game/flow/bind/GameBasePool.h"

#include "game/flow/bind/GamePoolManager.h"

void GameBasePool::pushPool() {
    if (GamePoolManager* pools = GamePoolManager::instance()) pools->push(this);
}
