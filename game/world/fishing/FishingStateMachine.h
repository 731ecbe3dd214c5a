#pragma once
// The fishing states of the player. The cases come with the fishing rig.
class FishingStateMachine {
public:
    enum class eCase : int {
        None = 0,
        Enter = 1,
        Idle = 2,
        Move = 3,
        ControlPower = 4,
        Casting = 5,
        Reeling = 6,
        ReelingEnd = 7,
        Fail = 8,
        ReelReturn = 9,
    };
};
