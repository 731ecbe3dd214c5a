#pragma once
// The player rig: boat, angler, line and hook, and the fishing state. So far
// it keeps the state it was asked for; the fishing states come with the rig.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "game/world/fishing/FishingStateMachine.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/FishLine.h"

class Player : public engine::Component {
public:
    engine::Ref<Character> m_character;
    engine::Ref<FishLine> m_fishLine;
    engine::Ref<FishHook> m_fishHook;
    engine::Ref<Boat> m_boat;

    void awake() override;

    void setStateCase(FishingStateMachine::eCase state, const TLib::Args& args) {
        m_state = state;
        m_stateArgs = args;
    }
    FishingStateMachine::eCase curStateCase() const { return m_state; }
    const TLib::Args& curStateArgs() const { return m_stateArgs; }

private:
    FishingStateMachine::eCase m_state = FishingStateMachine::eCase::None;
    TLib::Args m_stateArgs;
};
