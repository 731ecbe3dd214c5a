#pragma once
// Base of the game's pooled objects (fish, effects, trigger texts, gain
// items): disposing one returns it to the game's pool of its name.
#include "framework/core/pool/BasePool.h"

class GameBasePool : public TLib::BasePool {
public:
    using TLib::BasePool::Dispose;

protected:
    void pushPool() override;
};
