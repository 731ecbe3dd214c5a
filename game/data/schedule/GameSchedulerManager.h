#pragma once
#include "game/data/schedule/SchedulerManager.h"

// The game's scheduler of timed works.
class GameSchedulerManager : public SchedulerManager<GameSchedulerManager> {};
