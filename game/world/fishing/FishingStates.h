/*
 * Declares the phases of fishing as separate classes that derive from FishingStateMachineCase and
 * reuse its constructors. Every state overrides begin, which takes the arguments passed on entry;
 * those with continuing work also override update, and Move alone overrides end. The classes share
 * no fields among themselves: a state that uses the hook, the character or a widget holds its own
 * Ref to it. Idle is the one state with a nested state machine, whose current step it exposes to
 * callers.
 */
#pragma once
// The ten fishing states.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/core/state/StateFunction.h"
#include "game/world/fishing/FishingStateMachine.h"

// Forward declarations are enough because the states only hold these types through Ref members; a
// source file that calls into one of them needs its full header.
class UITouchPanel;
class UIPlayBottom;
class UIPlayFishingButton;
class UIPlayCastingPowerGauge;
class UIWaterDepth;
class PlayScene;
class FishHook;
class Character;

class FishingStateMachineNone : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class FishingStateMachineEnter : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class FishingStateMachineIdle : public FishingStateMachineCase {
public:
    // Step numbers of the nested machine. step() casts its curType() straight to this enum, so the
    // values must stay equal to the types the steps are registered under.
    enum class eState : int {
        First = 0,
        LevelUp = 1,
        CutScene = 2,
        MoreGame = 3,
        NewMap = 4,
        ObserveMap = 5,
        Idle = 6
    };

    using FishingStateMachineCase::FishingStateMachineCase;
    void begin(const TLib::Args& args) override;
    void update() override;
    // Gives -1 while the nested machine does not exist. That value matches no enumerator, so a
    // switch over eState needs a default branch; the fixed int underlying type keeps the cast well
    // defined.
    eState step() const { return static_cast<eState>(m_idleStateMachine ? m_idleStateMachine->curType() : -1); }

private:
    void buildSteps();
    void updateIdle();
    // Owned here and destroyed with the state; null until it is built, which is why step() tests
    // it first.
    std::unique_ptr<TLib::StateFunction> m_idleStateMachine;
    engine::Ref<UITouchPanel> m_uiMoveTouchPanel;
    engine::Ref<UIPlayBottom> m_uiPlayBottom;
    engine::Ref<PlayScene> m_playScene;
};

class FishingStateMachineMove : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void begin(const TLib::Args& args) override;
    void update() override;
    void end() override;
    bool isRunVibration() const { return isRunVibrationFlag; }
    int vibrationCount() const { return m_vibrationCount; }

private:
    void vibrate();
    engine::Ref<UITouchPanel> m_uiMoveTouchPanel;
    engine::Ref<UIPlayBottom> m_uiPlayBottom;
    // These initial values apply at construction only; entering the state again does not restore
    // them by itself.
    bool isRunVibrationFlag = false;
    int m_vibrationCount = 0;
};

class FishingStateMachineControlPower : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    // Not marked override, unlike begin and update, so the compiler does not check this signature
    // against the base class.
    void initialize();
    void begin(const TLib::Args& args) override;
    void update() override;

private:
    engine::Ref<FishHook> m_fishHook;
    engine::Ref<engine::Transform> m_castingStartPointDummy;
    engine::Ref<engine::Transform> m_castingEndPointDummy;
    engine::Ref<UIPlayCastingPowerGauge> m_uiPlayCastingPowerGauge;
    engine::Ref<UIPlayFishingButton> m_uiPlayFishingButton;
};

class FishingStateMachineCasting : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void initialize();
    // There is no update override here, so an update call on this state runs the inherited
    // version.
    void begin(const TLib::Args& args) override;

private:
    void onCasting();
    void onFlyEnd();
    engine::Ref<FishHook> m_fishHook;
    bool m_released = false;
};

class FishingStateMachineReeling : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void initialize();
    void begin(const TLib::Args& args) override;
    void update() override;

private:
    engine::Ref<Character> m_character;
    engine::Ref<FishHook> m_fishHook;
    engine::Ref<UIPlayFishingButton> m_uiPlayFishingButton;
    engine::Ref<UIWaterDepth> m_uiWaterDepth;
};

class FishingStateMachineReelingEnd : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void initialize();
    void begin(const TLib::Args& args) override;

private:
    engine::Ref<Character> m_character;
    engine::Ref<FishHook> m_fishHook;
    engine::Ref<UIWaterDepth> m_uiWaterDepth;
    engine::Ref<UIPlayFishingButton> m_uiPlayFishingButton;
};

class FishingStateMachineFail : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void begin(const TLib::Args& args) override;
};

class FishingStateMachineReelReturn : public FishingStateMachineCase {
public:
    using FishingStateMachineCase::FishingStateMachineCase;
    void initialize();
    void begin(const TLib::Args& args) override;
    void update() override;

private:
    engine::Ref<Character> m_character;
    engine::Ref<FishHook> m_fishHook;
    // Zero until assigned, so any movement scaled by it stands still before that.
    float m_reelReturnSpeed = 0;
};
