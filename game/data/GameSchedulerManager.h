#pragma once
#include "game/data/SchedulerManager.h"

// The game's scheduler of timed works.
class GameSchedulerManager : public SchedulerManager<GameSchedulerManager> {};
