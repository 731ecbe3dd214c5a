#pragma once
// The play scene's states. The states themselves come with the play scene;
// for now this names them.
#include "framework/core/state/StateMachine.h"

class PlayStateMachine : public TLib::StateMachine {
public:
    enum class eCase : int {
        Init = 0,
        Cartoon = 1,
        Intro = 2,
        Land = 3,
        Fishing = 4,
        MoveFishing = 5,
        MoveLand = 6,
        MoveFishFarm = 8,
        ReloadScene = 9,
    };
};
