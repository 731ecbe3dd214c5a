#pragma once
// The game's object pools: the pools listed on the manager's object, made
// once at start-up and kept for the run. A scene's end and a move to the
// island or a fishing map dispose the manager, which brings every taken
// object back and keeps the pools.
#include <string>
#include <vector>

#include "framework/core/pool/ObjectPool.h"
#include "framework/core/pool/ObjectPoolManager.h"

class GamePoolManager : public TLib::ObjectPoolManager<GamePoolManager, TLib::ObjectPool> {
public:
    // One configured pool. The last component of resPath is the pool's name
    // (an ePool key); a negative maxCount means no limit.
    struct Pool {
        std::string resPath;
        int initCount = 0;
        int maxCount = -1;
        bool isUi = false;
    };

    // Assigned where the manager's object is built; empty on a manager made by code.
    std::vector<Pool> m_gamePools;

    // The pool list the start-up scene puts on the manager.
    static std::vector<Pool> scenePools();

    // Creates the listed pools in list order, synchronously.
    void initialize() override;

    using ObjectPoolManager::Dispose;
};
