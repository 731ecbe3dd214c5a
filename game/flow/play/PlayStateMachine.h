#pragma once
// The play scene's states. A state acts when it is entered (and the cartoon
// one also when it is left); none has work per frame. Entering the island or
// a fishing map rebuilds the interface for that area; the moving states put
// a fade or a scene load between two areas.
#include "framework/core/state/StateMachine.h"

class PlayScene;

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

    // Creates and registers every case, in the order 0, 1, 2, 4, 3, 5, 6, 8, 9.
    void addCases(PlayScene* playScene);
    void initialize(PlayScene* playScene) { addCases(playScene); }

    // The advert of the island move comes every this many moves back.
    static constexpr int kMoveLandAdsInterval = 10;
};

class PlayStateMachineCase : public TLib::StateMachineCase {
public:
    PlayStateMachineCase(TLib::StateMachine* stateMachine, PlayScene* playScene)
        : TLib::StateMachineCase(stateMachine), m_playScene(playScene) {}

protected:
    PlayScene* m_playScene;  // the owner of the machine, which outlives its cases
};

#define WM_PLAY_CASE(Name)                                \
    class Name : public PlayStateMachineCase {            \
    public:                                               \
        using PlayStateMachineCase::PlayStateMachineCase; \
        void begin(const TLib::Args& args) override;      \
    }

WM_PLAY_CASE(PlayStateMachineInit);
WM_PLAY_CASE(PlayStateMachineIntro);
WM_PLAY_CASE(PlayStateMachineLand);
WM_PLAY_CASE(PlayStateMachineFishing);
WM_PLAY_CASE(PlayStateMachineMoveFishing);
WM_PLAY_CASE(PlayStateMachineMoveLand);
WM_PLAY_CASE(PlayStateMachineMoveFishFarm);
WM_PLAY_CASE(PlayStateMachineReloadScene);
#undef WM_PLAY_CASE

class PlayStateMachineCartoon : public PlayStateMachineCase {
public:
    using PlayStateMachineCase::PlayStateMachineCase;
    void begin(const TLib::Args& args) override;
    void end() override;
};
