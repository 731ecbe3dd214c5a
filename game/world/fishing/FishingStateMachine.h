#pragma once
// The fishing states of the player rig, keyed by eCase: arriving on a map,
// waiting with the rod ready, steering, charging and casting, reeling, and
// the end of a catch or a failure.
#include "framework/core/base/Args.h"
#include "framework/core/state/StateMachine.h"

class FishingManager;

class FishingStateMachine : public TLib::StateMachine {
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

    // args[0]: the FishingManager (a FishingManager*), or none.
    void initialize(const TLib::Args& args = {}) override;
    void addCases(FishingManager* fishingMgr);
};

class FishingStateMachineCase : public TLib::StateMachineCase {
public:
    FishingStateMachineCase(TLib::StateMachine* machine, FishingManager* fishingMgr)
        : TLib::StateMachineCase(machine), m_fishingMgr(fishingMgr) {}

protected:
    void setCase(FishingStateMachine::eCase c, const TLib::Args& args = {}) {
        TLib::StateMachineCase::setCase(static_cast<int>(c), args);
    }
    // The fishing manager outlives its rig's states.
    FishingManager* m_fishingMgr;
};
